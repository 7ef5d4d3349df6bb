/*
 * Gives a modulatable knob the number-box set-up that unit panels share: theme colours, a faint
 * thumb from the style colour, slot outline and layout, the number-box look, a medium font, the
 * style's cursor, Ctrl/Alt velocity drags and a tooltip.
 */
#include "widgets/controls/NumboxSetUp.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "widgets/controls/QoModulatableKnob.h"

void setUpNumbox (QoModulatableKnob& knob, const NumboxStyle& style, const juce::String& tooltip, const QoVantor_ColorTheme& theme)
{
    auto& slider = knob.knob;
    slider.setName ({});
    knob.setBgColor (theme.unitBodyColor);
    knob.setTextColor (theme.labelTextColor);
    slider.setColour (juce::Slider::thumbColourId, style.unitColour.brighter (0.5f).withAlpha (0.1f));
    for (auto& slot : knob.modKnobs)
        slot.setOutlineColor (theme.modSlotOutlineColor);
    // The slot ratio is set before makeNumbox. The knob is laid out again only when a ratio was
    // given, so the new ratio takes effect.
    if (style.slotSizeFactor.has_value())
        knob.modKnobRatio = *style.slotSizeFactor;
    // This makes resized() use the big-slot layout.
    knob.bigSlotLayout = true;
    knob.modKnobPlacement = style.slotsBeside;
    knob.makeNumbox();
    if (style.slotSizeFactor.has_value())
        knob.resized();
    slider.setMouseCursor (style.cursor);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, theme.knobTextBoxBgColor);
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    slider.getProperties().set (QoPropKey::fontSize, style.fontSize);
    // The velocity offset comes from the theme rather than a fixed value.
    slider.setVelocityModeParameters (1.0, 1, theme.knobVelocityOffset, true,
                                      (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    slider.setTooltip (tooltip);
}
