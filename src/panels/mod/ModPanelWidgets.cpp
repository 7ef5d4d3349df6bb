#include "panels/mod/ModPanelWidgets.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/ModUnitPropertyTable.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoModulatableKnob.h"

namespace ModPanelWidgets
{
void setUpOptionToggle (juce::TextButton& button, const juce::String& text, const juce::String& tooltip,
                        const QoVantor_ColorTheme& theme, juce::LookAndFeel& look)
{
    button.setButtonText (text);
    button.setLookAndFeel (&look);
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    QoLookProps::writeColour (button, QoPropKey::outlineColor, theme.selectorOnColor.darker (0.6f));
    button.setColour (juce::TextButton::buttonOnColourId, theme.selectorOnColor);
    button.setColour (juce::TextButton::buttonColourId, theme.selectorColor);
    button.setColour (juce::TextButton::textColourOffId, theme.selectorTextOffColor);
    button.setColour (juce::TextButton::textColourOnId, theme.selectorTextOnColor);
}

void setUpCaption (juce::Label& label, const juce::String& text, float fontSize, const juce::String& fontFace,
                   const QoVantor_ColorTheme& theme, juce::LookAndFeel& look, juce::Justification justification)
{
    label.setLookAndFeel (&look);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, theme.unitBodyColor);
    label.setColour (juce::Label::textColourId, theme.labelTextColor);
    QoLookProps::writeColour (label, QoPropKey::bgColor, theme.unitBodyColor);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    label.getProperties().set (QoPropKey::fontFace, fontFace);
}

void bindNumbox (QoModulatableKnob& knob, const NumboxSpec& spec, ModKind kind, juce::ValueTree unitTree, QoParamAttacher& attacher,
                 const juce::String& head)
{
    const auto defaultValue = (float) ModUnitPropertyTable::of (kind).defaultFor (juce::String (spec.letter) + "0");
    knob.prepareParams (unitTree, attacher, head + spec.letter, defaultValue, { 0.0, 1.0, 0.0, 1.0 }, {});
    // After the binding, so the panel's text wins.
    knob.knob.textFromValueFunction = spec.text;
}
} // namespace ModPanelWidgets
