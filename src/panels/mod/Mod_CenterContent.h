#pragma once

#include "data/ModId.h"
#include "foundation/QoGuiBase.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/rack/AddComp.h"
#include "widgets/rack/QoRackHost.h"
#include "widgets/rack/QoRackPanelBase.h"

class ModDataHandler;
class QoParamAttacher;

/** The modulation rack's row: the unit panels in rack order with an insertion slot
    before, between and after them. It creates and deletes the panels, keeps the order
    in the rack-order string "M_Z0_b0" ("MOD:" and one token per unit, (ModId + 1) * 10
    plus 1 when minimised), rebuilds the row from it, follows undo and redo, and holds
    the source menu of the modulation slots.

    Every rack edit (add, delete, reorder, delete all) is one undo step; rebuilding the
    row from a loaded state or after an undo writes nothing. */
class Mod_CenterContent : public QoGuiBase, public QoRackInsertTarget, private juce::MultiTimer, private juce::ValueTree::Listener
{
public:
    static constexpr float minimisedWidthFactor = 0.132f;
    static constexpr int firstRecallDelayMs = 500;

    struct OrderEntry
    {
        ModId unit;
        bool minimised;
    };

    Mod_CenterContent (QoRackPanelBase& rackPanel, juce::AudioProcessorValueTreeState&, juce::ValueTree rackTree, ModDataHandler&, QoParamAttacher&);
    ~Mod_CenterContent() override;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override {}

    // The units a rack-order string names, in order: the first token of a unit wins, and
    // tokens that name no unit are skipped. The first four characters are not examined.
    static std::vector<OrderEntry> parseOrder (const juce::String& rackOrder);

    Mod_UnitPanelBase* createModUnitPanel (ModId, int index, bool doInitialize);
    // The panel of a unit that a stored or restored order names, on its tree in the state.
    Mod_UnitPanelBase* createStoredUnitPanel (ModId);
    // Adds a unit at insertion index (as one undo step) and scrolls it into view.
    void addModule (ModId, int index, bool = true);
    void insertUnit (int id, int index) override { addModule (id, index, true); }
    // The modulation add menu, with the units that have no panel yet.
    void showAddMenu (AddComp& slot) override;
    // Resets the unit, removes its tree and its panel, as one undo step.
    void deleteModule (ModId, bool saveOrder);
    void deleteAll();
    // Moves the dragged unit to the target's place.
    void unitOrderChanged (ModId draggedId, ModId targetId);
    void trigMinMaxUnitPanels (int openAll);
    // A unit's minimise button: flips it and saves the order, as one undo step.
    void toggleMinimised (ModId);
    // Rebuilds the row from the stored string, writing nothing.
    void recallModuleState();
    void saveRackState();
    [[nodiscard]] juce::String getCurOrderState() const;
    void checkRackPwrState();
    // True for every ModId that has no panel in the row.
    void getModuleActiveStates (std::array<bool, ModIds::numSources>&) const;
    void updateAddCompsSize();
    // Lays the row out for an area of that size; returns the width the row needs.
    int calcChildBounds (juce::Rectangle<int> area);
    void updateAssignMenu();
    [[nodiscard]] const juce::PopupMenu& getAssignMenu() const { return assignMenu; }
    // After an undo or redo: follow the restored order, then let every panel refresh.
    void undoRedoTriggered();
    void compareStateAndActualUnits();
    void loadStepSeqStatesFromVt (ModId, juce::ValueTree);

    [[nodiscard]] int getNumUnits() const { return (int) unitPanels.size(); }
    [[nodiscard]] Mod_UnitPanelBase* getUnitPanel (int index) const;
    [[nodiscard]] Mod_UnitPanelBase* findPanel (ModId) const;
    [[nodiscard]] std::vector<ModId> getUnitOrder() const;
    [[nodiscard]] int getNumAddComps() const { return (int) addComps.size(); }
    [[nodiscard]] AddComp* getAddComp (int index) const;
    [[nodiscard]] const std::vector<juce::Rectangle<int>>& getRowBounds() const { return rowBounds; }
    [[nodiscard]] int getAddSlotWidth() const { return addSlotWidth; }
    [[nodiscard]] juce::ValueTree getRackTree() const { return rackTree; }

private:
    static constexpr int assignMenuTimer = 0;
    static constexpr int assignMenuDelayMs = 100;

    void timerCallback (int timerId) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    [[nodiscard]] int indexOf (ModId) const;
    void removePanelAt (int index);
    void removeUnitTree (Mod_UnitPanelBase&);
    [[nodiscard]] bool isStaleUnitTree (const juce::ValueTree& child) const;
    void relayoutRack();

    QoRackPanelBase& rackPanel;
    ModDataHandler& modData;
    QoParamAttacher& paramAttacher;
    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    // Held for the rack's life, so rebuilding the slots never drops the default look they set.
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> slotMenuLook;
    juce::ValueTree rackTree;
    const juce::Identifier rackOrderId { "M_Z0_b0" };
    std::vector<std::unique_ptr<Mod_UnitPanelBase>> unitPanels;
    std::vector<std::unique_ptr<AddComp>> addComps;
    std::vector<juce::Rectangle<int>> rowBounds;
    int addSlotWidth = 0;
    juce::PopupMenu assignMenu;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Mod_CenterContent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_CenterContent)
};
