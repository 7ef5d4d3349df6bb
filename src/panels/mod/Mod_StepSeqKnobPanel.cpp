/*
 * Builds one captioned number box per key from the step sequencer's control table, which supplies
 * caption, tooltip and slot count. rows, labels and knobs are filled in the same order, so entry i
 * of each belongs together, and prepareParams binds every box through its stored row. Subclasses
 * choose the keys and fonts through Style and do the layout.
 */
#include "panels/mod/Mod_StepSeqKnobPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"

Mod_StepSeqKnobPanel::Mod_StepSeqKnobPanel (const char* const* keys, int numKeys, Style style)
{
    const auto body = colorTheme->unitBodyColor;
    for (int i = 0; i < numKeys; ++i)
    {
        // rows keeps a pointer to the table entry, which prepareParams reads again later.
        const auto& row = *rows.emplace_back (&ModUnitControls::row (ModKind::stepSeq, keys[i]));
        auto& label = *labels.emplace_back (std::make_unique<juce::Label>());
        addAndMakeVisible (label);
        label.setLookAndFeel (&labelLook.get());
        label.setText (row.caption, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::backgroundColourId, body);
        label.setColour (juce::Label::textColourId, colorTheme->labelTextColor);
        QoLookProps::writeColour (label, QoPropKey::bgColor, body);
        label.getProperties().set (QoPropKey::fontSize, style.labelFontSize);
        label.getProperties().set (QoPropKey::fontFace, style.labelFace);

        // The knob is built with the row's slot count, and the loop below outlines exactly that
        // many slots.
        auto& knob = *knobs.emplace_back (std::make_unique<QoModulatableKnob> (row.slots));
        addAndMakeVisible (knob);
        auto& slider = knob.knob;
        slider.setName ({});
        knob.setBgColor (body);
        knob.setTextColor (colorTheme->labelTextColor);
        slider.setColour (juce::Slider::thumbColourId, colorTheme->stepSeqColor.brighter (0.5f).withAlpha (0.1f));
        for (int j = 0; j < row.slots; ++j)
            knob.modKnobs[(size_t) j].setOutlineColor (colorTheme->modSlotOutlineColor);
        knob.makeNumbox();
        knob.modKnobRatio = 0.25f;
        knob.bigSlotLayout = true;
        knob.modKnobPlacement = 0;
        slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        slider.setColour (juce::Slider::textBoxBackgroundColourId, colorTheme->knobTextBoxBgColor);
        slider.getProperties().set (QoPropKey::fontFace, "Medium");
        slider.getProperties().set (QoPropKey::fontSize, style.knobFontSize);
        // No modifier argument is passed, so JUCE's default keys swap into velocity dragging.
        slider.setVelocityModeParameters (1.0, 1, colorTheme->knobVelocityOffset, true);
        slider.setTooltip (row.tooltip);
    }
}

Mod_StepSeqKnobPanel::~Mod_StepSeqKnobPanel()
{
    // Each label releases the shared look before labelLook is destroyed along with the panel.
    for (auto& label : labels)
        label->setLookAndFeel (nullptr);
}

void Mod_StepSeqKnobPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    // Indexes knobs and rows together, relying on the matching order set up at construction.
    for (size_t i = 0; i < knobs.size(); ++i)
        ModPanelWidgets::bindNumbox (*knobs[i], *rows[i], unitTree, attacher, head);
}

void Mod_StepSeqKnobPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}
