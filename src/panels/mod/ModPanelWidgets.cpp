/*
 * Styles toggles and captions with shared looks and theme colours, and binds knobs and toggles to
 * a unit tree under a property head, each from one row of a unit's control table. The set-up
 * functions only style and caption a widget, while the bind functions only attach it to its
 * property. A control that needs both therefore needs both calls.
 */
#include "panels/mod/ModPanelWidgets.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoModulatableKnob.h"

namespace
{
// What both toggle styles share: the row's text and tooltip, the look, the outline.
void setUpToggle (juce::TextButton& button, const UnitControl& row, const QoVantor_ColorTheme& theme, juce::LookAndFeel& look,
                  juce::Colour on, juce::Colour textOff, juce::Colour textOn)
{
    button.setButtonText (row.caption);
    button.setLookAndFeel (&look);
    // Clicking flips the button's own toggle state.
    button.setClickingTogglesState (true);
    button.setTooltip (row.tooltip);
    QoLookProps::writeColour (button, QoPropKey::outlineColor, theme.selectorOnColor.darker (0.6f));
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::buttonColourId, theme.selectorColor);
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}
} // namespace

namespace ModPanelWidgets
{
void setUpOptionToggle (juce::TextButton& button, const UnitControl& row, const QoVantor_ColorTheme& theme, juce::LookAndFeel& look)
{
    setUpToggle (button, row, theme, look, theme.selectorOnColor, theme.selectorTextOffColor, theme.selectorTextOnColor);
}

void setUpTextToggle (juce::TextButton& button, const UnitControl& row, const QoVantor_ColorTheme& theme, juce::LookAndFeel& look)
{
    // The on fill has zero alpha, so the body looks the same in both states and only the text
    // changes, from near-black when off to light grey when on.
    setUpToggle (button, row, theme, look, juce::Colour (0x00101010), juce::Colour (0xff101010), juce::Colour (0xffdddddd));
}

void setUpCaption (juce::Label& label, const juce::String& text, float fontSize, const juce::String& fontFace,
                   const QoVantor_ColorTheme& theme, juce::LookAndFeel& look, juce::Justification justification)
{
    label.setLookAndFeel (&look);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    // Never editable, neither on a single click nor on a double click.
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, theme.unitBodyColor);
    label.setColour (juce::Label::textColourId, theme.labelTextColor);
    // The body colour is set both as a colour id and as a property, next to the font size and face
    // the look reads.
    QoLookProps::writeColour (label, QoPropKey::bgColor, theme.unitBodyColor);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    label.getProperties().set (QoPropKey::fontFace, fontFace);
}

void bindNumbox (QoModulatableKnob& knob, const UnitControl& row, juce::ValueTree unitTree, QoParamAttacher& attacher,
                 const juce::String& head)
{
    // The key is head + the row's letter. The row's interval is the step, and a skew of 1 keeps
    // the range linear.
    knob.prepareParams (unitTree, attacher, head + row.letter(), row.defaultValue, { row.low, row.high, row.interval, 1.0 }, {});
    if (row.bipolar)
        knob.knob.getProperties().set (QoPropKey::biFlag, 1);
    // After the binding, so the table's text wins.
    knob.knob.textFromValueFunction = [text = row.text] (double v) { return text.format (v); };
    // Refreshes the shown text with the new function now, rather than at the next value change.
    knob.knob.updateText();
}

void bindToggle (juce::TextButton& button, const UnitControl& row, juce::ValueTree unitTree, QoParamAttacher& attacher,
                 const juce::String& head)
{
    juce::Identifier id (head + row.key);
    // The toggle starts on for any non-zero default; the final true asks the attacher for undo.
    attacher.attachToButton (unitTree, id, row.defaultValue != 0.0f, button, true);
}
} // namespace ModPanelWidgets
