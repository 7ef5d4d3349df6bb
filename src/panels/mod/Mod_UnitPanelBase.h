#pragma once

#include "data/ModId.h"
#include "panels/mod/ModUnitControls.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/rack/QoRackUnitPanelBase.h"

#include <optional>

class ModDataHandler;
class RateCtrlPanel;
class QoParamAttacher;

/** Base of the modulation unit panels. It gives each panel its unit's identity, head
    ("M_A0_" ...), title, colour, width and unit-preset extension from the kind table, and
    its unit tree inside "modmain"; it handles power and minimise, reordering drops,
    unit presets (one shared folder) and deletion through the rack content.

    A unit panel derives from it and, in its prepareParams override, first calls
    Mod_UnitPanelBase::prepareParams (which joins the rack tree and binds the header),
    then binds its own controls with attachSlider / attachToggle. Defaults, ranges, value
    texts, preset ranges and what a preset never sets come from the kind's control table
    (ModUnitControls). It overrides resized() (calling
    resizedGlobalItems() first, then laying out inside getBodyArea() unless minimised)
    and onoffButtonStateChange() (enabling its controls by isUnitOn()). */
class Mod_UnitPanelBase : public QoRackUnitPanelBase, public juce::Value::Listener
{
public:
    Mod_UnitPanelBase (ModId, ModDataHandler&);
    ~Mod_UnitPanelBase() override;

    // The type of a unit's tree in "modmain": its head, or for a macro unit the head of
    // its first macro ("M_H0_", "M_H4_").
    static juce::String treeTypeOf (ModId);

    // Takes over the unit tree of rackTree (appending a new one when missing), binds
    // power ("a0", default on), minimise ("z0") and the control-sequencer lane ("0"),
    // names the drag handle after the unit's source and applies the power 100 ms later.
    virtual void prepareParams (juce::ValueTree rackTree, QoParamAttacher&);
    // After the rack reconciled itself with an undo or redo.
    virtual void undoRedoTrigged() {}
    // Closes any editor window the panel opened outside the rack.
    virtual void closeAdvPanel() {}

    // Writes every default of the kind's control table, in order, through the undo manager.
    void initialize() override;
    // The reset a delete makes inside its undo step: every write is recorded, so an undo
    // brings the unit back exactly.
    virtual void initializeForDelete() { initialize(); }
    bool canAcceptDragSrc (const SourceDetails&) override;
    void unitPaelIsDropped (const SourceDetails&) override;
    [[nodiscard]] juce::String getDragSrcIdStr() override { return juce::String (modId); }
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) override;
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    [[nodiscard]] juce::String getPresetFolderPath() override;
    // Asks the rack to delete this unit; deferred, because the deletion destroys this panel.
    void deleteThisModule() override;

    void valueChanged (juce::Value&) override {}
    void resized() override { resizedGlobalItems(); }
    void paint (juce::Graphics&) override;

    [[nodiscard]] ModId getModId() const noexcept { return modId; }
    [[nodiscard]] ModKind getKind() const noexcept { return kind; }
    [[nodiscard]] const juce::String& getHead() const noexcept { return head; }
    [[nodiscard]] juce::ValueTree getUnitTree() const { return unitTree; }
    [[nodiscard]] juce::UndoManager* getUndoManager() const noexcept { return undoManager; }
    [[nodiscard]] bool isUnitOn() const { return powerButton.getToggleState(); }
    // Sets the minimise toggle (and so "z0") without running the click handling.
    void setMinimised (bool minimised);
    [[nodiscard]] juce::Identifier paramId (const juce::String& suffix) const { return head + suffix; }

protected:
    // The row of one of the kind's controls in its table.
    [[nodiscard]] const UnitControl& control (const juce::String& key) const { return ModUnitControls::row (kind, key); }
    // Bind a control to head + suffix with the default, range and value text its kind's table gives.
    void attachSlider (juce::Slider&, const juce::String& suffix);
    void attachToggle (juce::TextButton&, const juce::String& suffix);
    // Bind a rate control to "h0" (sync), "i0" (clock), "j" (division) and "k" (free rate).
    void attachRateCtrl (RateCtrlPanel&, float maxRateHz);
    // Lays out the header strip; false when the panel is minimised. The display draws
    // only while the panel is open and the unit is on.
    bool resizedGlobalItemsWithDisplay (juce::Component& display);
    // The body inside a margin of marginFactor of its height (1 to 12 px on each side),
    // above its last row of pixels: where the unit panels lay out their controls.
    [[nodiscard]] juce::Rectangle<int> getBodyInsideMargin (float marginFactor) const;

    const ModId modId;
    const ModKind kind;
    const UnitControlTable& controls;
    ModDataHandler& modData;
    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    juce::String head;
    juce::ValueTree unitTree;
    QoParamAttacher* attacher = nullptr;
    // The macro units join the rack tree without undo.
    bool appendTreeWithUndo = true;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (Mod_UnitPanelBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_UnitPanelBase)
};
