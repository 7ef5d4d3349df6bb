#pragma once

#include "data/FxId.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/rack/QoRackUnitPanelBase.h"

#include <optional>

class FxDataHandler;
class QoParamAttacher;

/** Base of every effect-unit panel of the effect rack: the unit's FxId and head ("A0_",
    "F_B0_" ...), its unit tree inside "fxmain", the header's power and minimise toggles
    wired to the rack, unit presets (the shared unit-preset folder; power, minimise, lane
    and modulation slots never load) and reordering by dropping one effect panel on
    another.

    Title, width factor and preset extension come from the kind's registry row; a derived
    panel sets the title's font size (setTitle) in its constructor, binds
    its own controls in bindControls() and writes them in writeOwnDefaults(); power
    enabling follows every change of the power toggle, whatever made it. */
class FX_UnitPanelBase : public QoRackUnitPanelBase, public juce::Value::Listener
{
public:
    static constexpr int powerFollowDelayMs = 100;
    static constexpr int minimiseSaveDelayMs = 50;

    FX_UnitPanelBase (FxId, FxDataHandler&);
    ~FX_UnitPanelBase() override;

    // Joins the rack tree (adopting a stored unit tree, else appending its own), binds
    // power ("a0", on), minimise ("z0", off), the panel's controls and the lane ("0"),
    // and applies the power 100 ms later.
    virtual void prepareParams (juce::ValueTree rackTree, QoParamAttacher&);

    // Writes "0", "a0", "z0" and then the panel's own defaults, through the undo manager
    // so that a rack action stays one undo step.
    void initialize() override;
    bool canAcceptDragSrc (const SourceDetails&) override;
    void unitPaelIsDropped (const SourceDetails&) override;
    [[nodiscard]] juce::String getDragSrcIdStr() override { return juce::String (fxId); }
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) override;
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    [[nodiscard]] juce::String getPresetFolderPath() override;
    // Asks the rack to delete this unit, after the menu's call has returned: the
    // deletion destroys this panel.
    void deleteThisModule() override;
    void enablementChanged() override {}
    void valueChanged (juce::Value&) override;
    void paint (juce::Graphics&) override;
    void resized() override { resizedGlobalItems(); }

    [[nodiscard]] FxId getFxId() const noexcept { return fxId; }
    [[nodiscard]] const juce::String& getHead() const noexcept { return paramHead; }
    [[nodiscard]] juce::ValueTree getUnitTree() const { return unitTree; }
    [[nodiscard]] bool isUnitOn() const { return powerButton.getToggleState(); }
    [[nodiscard]] juce::Identifier paramId (const juce::String& key) const { return paramHead + key; }
    // Sets the minimise toggle (and so "z0") without running the click handling.
    void setMinimised (bool minimised);

protected:
    // The panel's own bindings, between the header's and the lane's.
    virtual void bindControls (QoParamAttacher&) {}
    // The panel's own keys and defaults, in its order; write(key, value).
    virtual void writeOwnDefaults (const std::function<void (const juce::String&, double)>&) {}
    // The range and step of the control bound to this key, which a preset value is matched
    // to; none leaves the value as stored.
    [[nodiscard]] virtual std::optional<juce::NormalisableRange<double>> presetRangeFor (const juce::String&) const { return std::nullopt; }

    // The kind's title in the header colour; call after any change of headerColour.
    void setTitle (float fontSize);

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    const FxId fxId;
    juce::String paramHead;
    FxDataHandler& fxData;
    juce::ValueTree unitTree;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (FX_UnitPanelBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_UnitPanelBase)
};
