/*
 * Two stateless helpers give a caption or a modulatable number box the unit-body styling: theme
 * colours, font face and size stored as component properties for the look to read, and for number
 * boxes the numbox mode, slot layout, cursor, velocity drag and tooltip. The caller owns the
 * widgets and any look passed in, which must stay alive while the label uses it.
 */
#include "panels/mod/Mod_PanelWidgets.h"

#include "lookandfeel/QoLookProps.h"

namespace Mod_PanelWidgets
{
void setUpLabel (juce::Label& label, const juce::String& text, juce::LookAndFeel& look, const QoVantor_ColorTheme& theme, float fontSize,
                 juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (&look);
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, theme.unitBodyColor);
    label.setColour (juce::Label::textColourId, theme.labelTextColor);
    // The body colour goes both into the colour ID and under the bgColor property key, so either
    // way of reading it gives the same fill.
    QoLookProps::writeColour (label, QoPropKey::bgColor, theme.unitBodyColor);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    label.getProperties().set (QoPropKey::fontFace, "Regular");
}

void setUpNumbox (QoModulatableKnob& knob, const QoVantor_ColorTheme& theme, juce::Colour unitColour, const juce::String& tooltip, float fontSize)
{
    auto& slider = knob.knob;
    slider.setName ({});
    knob.setBgColor (theme.unitBodyColor);
    knob.setTextColor (theme.labelTextColor);
    slider.setColour (juce::Slider::thumbColourId, unitColour.brighter (0.5f).withAlpha (0.1f));
    for (auto& slot : knob.modKnobs)
        slot.setOutlineColor (theme.modSlotOutlineColor);
    knob.modKnobPlacement = 0;
    knob.bigSlotLayout = true;
    knob.makeNumbox();
    slider.setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, theme.knobTextBoxBgColor);
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    slider.getProperties().set (QoPropKey::fontSize, fontSize);
    // Sensitivity 1.0 and a one-pixel threshold; the last two arguments let Ctrl or Alt held
    // during a drag swap between normal and velocity dragging.
    slider.setVelocityModeParameters (1.0, 1, theme.knobVelocityOffset, true,
                                      (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    slider.setTooltip (tooltip);
}
} // namespace Mod_PanelWidgets
