#pragma once

#include "panels/fx/FX_UnitPanelBase.h"
#include "widgets/controls/FilterTypeButton.h"

/** The main filter's place in the effect rack: its power and type (the host parameters
    "A0_a0" and "A0_e0") beside the header, minimisable and movable like any unit but
    never deleted from its menu. Its unit presets carry the whole main-filter state. */
class FX_MainFilterPanel : public FX_UnitPanelBase
{
public:
    FX_MainFilterPanel (FxId, FxDataHandler&);
    ~FX_MainFilterPanel() override;

    // Binds the lane and minimise keys of "A0_" and, inside an editor, power and type to
    // the host parameters.
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    // Writes "a0", "z0" and "b0": the host parameter "A0_a0" is another store and keeps its value.
    void initialize() override;
    void onoffButtonStateChange() override;
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) override;
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    FilterTypeButton typeSelector { true };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MainFilterPanel)
};
