/*
 * Applies the main filter's shared widget set-up. Each call sets theme colours and the look to
 * draw with, and stores font hints as component properties for the looks to read. One call fully
 * configures one knob or caption, so a panel calls these once for each widget while building
 * itself.
 */
#include "panels/filter/FilterWidgets.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "widgets/controls/QoModulatableKnob.h"

namespace FilterWidgets
{
void setUpRotaryKnob (QoModulatableKnob& knob, const juce::String& name, double fontSize, const juce::String& tooltip,
                      int slotsBeside, const QoVantor_ColorTheme& theme, juce::LookAndFeel& knobLook)
{
    // The inner slider takes the look, the slider colours and the properties. The wrapper itself
    // only takes its body and text colours and its slot settings.
    auto& slider = knob.knob;
    slider.setName (name);
    knob.setBgColor (theme.unitBodyColor);
    knob.setTextColor (theme.filterKnobTextColor);
    slider.setColour (juce::Slider::thumbColourId, theme.filterKnobThumbColor);
    for (auto& slot : knob.modKnobs)
        slot.setOutlineColor (theme.filterModSlotOutlineColor);
    knob.modKnobRatio = 0.25f;
    knob.resized();
    knob.modKnobPlacement = slotsBeside;
    slider.setLookAndFeel (&knobLook);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, theme.filterAccentColor);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, theme.filterKnobTextBoxBgColor);
    // "Medium" resolves through getTypefaceForName to the embedded medium face. The size is stored
    // as a double.
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    slider.getProperties().set (QoPropKey::fontSize, fontSize);
    // Velocity mode uses sensitivity 1.0, a threshold of 1 pixel and the theme's offset. The user
    // can switch into it, and holding Ctrl, Alt or Cmd swaps modes.
    slider.setVelocityModeParameters (
        1.0, 1, theme.knobVelocityOffset, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier));
    slider.setTooltip (tooltip);
}

void setUpCaption (juce::Label& label, const juce::String& text, double fontSize, const QoVantor_ColorTheme& theme, juce::LookAndFeel& look)
{
    label.setLookAndFeel (&look);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false);
    label.setColour (juce::Label::backgroundColourId, theme.filterLabelBgColor);
    label.setColour (juce::Label::textColourId, theme.filterAccentColor);
    // The background is also stored as text under bgcolor, in the format that readColour parses,
    // for looks that read it through QoLookProps.
    QoLookProps::writeColour (label, QoPropKey::bgColor, theme.filterLabelBgColor);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    // Captions use the regular face, while knob text uses medium.
    label.getProperties().set (QoPropKey::fontFace, "Regular");
}
} // namespace FilterWidgets
