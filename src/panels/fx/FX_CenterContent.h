#pragma once

#include "data/FxId.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "panels/fx/FX_UnitPanelBase.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/rack/AddComp.h"
#include "widgets/rack/QoRackHost.h"
#include "widgets/rack/QoRackPanelBase.h"

class FxDataHandler;
class QoParamAttacher;

/** The effect rack's row: the unit panels in rack order with a "+" slot before, between
    and after them. It keeps the rack-order string "F_Z0_b0" ("FX:" and one token per
    unit, (FxId + 1) * 10 plus 1 when minimised) in step with the row, rebuilds the row
    from it, and always holds the main-filter slot.

    Every rack edit (add, delete, reorder, minimise, delete all) is one undo step; the row
    follows the tree when an undo, a redo or a load changes the order or the unit trees.
    A kind whose panel is not built yet keeps its place and token without a panel. */
class FX_CenterContent : public QoGuiBase, public QoRackInsertTarget, private juce::MultiTimer, private juce::ValueTree::Listener
{
public:
    static constexpr float minimisedWidthFactor = 0.132f;
    static constexpr int firstRecallDelayMs = 500;

    struct OrderEntry
    {
        FxId id;
        bool minimised;
        bool operator== (const OrderEntry& o) const { return id == o.id && minimised == o.minimised; }
    };

    FX_CenterContent (QoRackPanelBase& owner, juce::AudioProcessorValueTreeState&, juce::ValueTree rackTree, FxDataHandler&, QoParamAttacher&);
    ~FX_CenterContent() override;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override {}

    // The units a rack-order string names, in order, the main-filter slot first when the
    // string lacks it: the first token of a kind wins, tokens naming no kind are skipped.
    static std::vector<OrderEntry> parseOrder (const juce::String& rackOrder);

    // Adds a kind at insertion index unless present, as one undo step, and scrolls to it.
    void addModule (FxId, int index);
    void insertUnit (int id, int index) override { addModule (id, index); }
    // The effect add menu in a call-out box over the editor.
    void showAddMenu (AddComp& slot) override;
    // Resets the unit, removes its tree and its panel, as one undo step.
    void deleteModule (FxId, bool saveOrder);
    // Every unit leaves; the main-filter slot comes back alone. One undo step.
    void deleteAll();
    // Moves the dragged unit to the target's place; nothing when either is not in the row.
    void unitOrderChanged (FxId dragged, FxId target);
    // 0 minimises every unit, 1 opens every unit.
    void trigMinMaxUnitPanels (int flag);
    // Rebuilds the row from the stored string and writes its normalised form back.
    void recallModuleState();
    void saveRackState();
    [[nodiscard]] juce::String getCurOrderState() const;
    void scheduleRackSave (int delayMs);
    void checkRackPwrState();
    // True for every kind not in the row.
    void getModuleActiveStates (std::array<bool, FxIds::numUnits>&) const;
    void updateAddCompsSize();
    // Lays the row out in an area of that size; returns the width the row needs.
    int calcChildBounds (juce::Rectangle<int> area);

    [[nodiscard]] int getNumEntries() const { return (int) entries.size(); }
    [[nodiscard]] std::vector<OrderEntry> getOrder() const;
    [[nodiscard]] FX_UnitPanelBase* findPanel (FxId) const;
    [[nodiscard]] int getNumAddComps() const { return (int) addComps.size(); }
    [[nodiscard]] AddComp* getAddComp (int index) const;
    [[nodiscard]] const juce::RectangleList<int>& getChildBoundsList() const { return childBounds; }
    [[nodiscard]] int getSlotWidth() const { return slotWidth; }
    [[nodiscard]] juce::ValueTree getRackTree() const { return rackTree; }

private:
    struct Entry
    {
        FxId id;
        bool minimised; // kept for a kind without a panel
        std::unique_ptr<FX_UnitPanelBase> panel;
        [[nodiscard]] bool isMinimised() const { return panel != nullptr ? panel->isMinimised() : minimised; }
    };

    static constexpr int saveTimer = 0, followTimer = 1;

    void timerCallback (int timerId) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    // An undo, a redo or a load changed the rack: follow it once the change is complete.
    void treeChangedElsewhere();
    [[nodiscard]] bool rowFollowsTree() const;

    // A missing unit tree joins the rack before the panel binds to it: through treeUndo for
    // a user's edit, outside the undo history (nullptr) when the row only follows the state.
    FX_UnitPanelBase* createFxUnitPanel (FxId, int index, bool minimised, juce::UndoManager* treeUndo);
    void rebuildRow (juce::UndoManager* treeUndo);
    [[nodiscard]] int indexOf (FxId) const;
    void removeEntryAt (int index, bool resetUnit);
    void writeOrder (const juce::String& order, juce::UndoManager*);
    void relayout();

    QoRackPanelBase& ownerPanel;
    FxDataHandler& fxData;
    QoParamAttacher& paramAttacher;
    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    // Held for the rack's life, so rebuilding the slots never drops the default look they set.
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> slotMenuLook;
    juce::ValueTree rackTree;
    const juce::Identifier rackOrderId { "F_Z0_b0" };
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<AddComp>> addComps;
    juce::RectangleList<int> childBounds;
    int slotWidth = 0;
    // Set while the row itself writes the tree, whose listener then has nothing to follow.
    bool writingTree = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FX_CenterContent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_CenterContent)
};
