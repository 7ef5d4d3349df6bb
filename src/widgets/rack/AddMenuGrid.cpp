/*
 * Computes integer geometry for the add menus and styles their labels and buttons. compute derives
 * one Layout from the menu size; label then places each column header and button places the
 * buttons under a given header's bounds, so a caller computes once and queries per cell. The style
 * helpers write colours both as JUCE colour ids and as QoLookProps properties on the component.
 */
#include "widgets/rack/AddMenuGrid.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace AddMenuGrid
{
namespace
{
    // Vertical centring of the button column assumes this many rows.
    constexpr int buttonRows = 8;
}

Layout compute (int W, int H, const Proportions& p)
{
    Layout l {};
    // Worked example, W 400, H 300, margin 0.02, labelWidth 0.25, buttonInset 0.1: margin 6, inner
    // 388 x 288, labelWidth 97, labelHeight 23, gap 2, button area 263, buttonHeight 26, rowGap 5,
    // inset 9, buttonWidth 79, firstRowTop 6 + 23 + 2 + (263 - 208 - 35) / 2 + 6 = 47.
    l.margin = juce::jmax ((int) ((float) H * p.margin), 2);
    const auto Wi = juce::jmax (W - 2 * l.margin, 0), Hi = juce::jmax (H - 2 * l.margin, 0);
    l.labelWidth = (int) ((float) Wi * p.labelWidth);
    l.labelHeight = juce::jmin ((int) ((float) Hi * 0.08f), Hi);
    // Clamping the gap keeps the button area Hb at zero or more even when the label fills the
    // height.
    const auto g1 = juce::jmin ((int) ((float) l.labelHeight * 0.1f), Hi - l.labelHeight);
    const auto Hb = Hi - l.labelHeight - g1;
    l.buttonHeight = juce::jmax ((int) ((float) Hb * 0.1f), 0);
    l.rowGap = (int) ((float) Hb * 0.02f);
    const auto inset = (int) ((float) l.labelWidth * p.buttonInset);
    l.buttonWidth = juce::jmax (l.labelWidth - 2 * inset, 0);
    // The margin counts twice: the column sits a margin lower than centred.
    l.firstRowTop = l.margin + l.labelHeight + g1 + (Hb - buttonRows * l.buttonHeight - (buttonRows - 1) * l.rowGap) / 2 + l.margin;
    return l;
}

juce::Rectangle<int> Layout::label (int column, int innerWidth, int centredLabels) const
{
    // Labels sit side by side with the group of centredLabels widths centred; with innerWidth 388
    // and 4 labels of 97 the offset is 0, so column 2 starts at 6 + 194 = 200.
    return { margin + (innerWidth - centredLabels * labelWidth) / 2 + column * labelWidth, margin, labelWidth, labelHeight };
}

juce::Rectangle<int> Layout::button (juce::Rectangle<int> labelBounds, int row) const
{
    // Centred under its label: a label at x 6, 97 wide, gives 6 + 48 - 39 = 15; row 3 starts at 47
    // + 3 * 31 = 140 in the example above.
    return { labelBounds.getX() + labelBounds.getWidth() / 2 - buttonWidth / 2, firstRowTop + row * (buttonHeight + rowGap), buttonWidth, buttonHeight };
}

void styleLabel (juce::Label& label, const juce::String& text, juce::Colour background, juce::Colour textColour, float fontSize, juce::LookAndFeel& look)
{
    label.setLookAndFeel (&look);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    // The background is set both as a JUCE colour and as a look property, so either reader sees
    // the same colour.
    QoLookProps::writeColour (label, QoPropKey::bgColor, background);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    label.getProperties().set (QoPropKey::fontFace, "Medium");
}

void styleButton (juce::TextButton& button, const juce::String& text, juce::Colour background, juce::Colour outline, float darkenBy, float fontSize,
                  bool enabled, juce::LookAndFeel& look)
{
    button.setButtonText (text);
    button.setEnabled (enabled);
    button.setLookAndFeel (&look);
    button.getProperties().set (QoPropKey::fontSize, fontSize);
    QoLookProps::writeColour (button, QoPropKey::bgColor, background);
    QoLookProps::writeColour (button, QoPropKey::outlineColor, outline);
    // Every state colour is derived from the outline: brighter when on, darker by darkenBy when
    // off.
    button.setColour (juce::TextButton::buttonOnColourId, outline.brighter (0.5f));
    button.setColour (juce::TextButton::buttonColourId, outline.darker (darkenBy));
    button.setColour (juce::TextButton::textColourOffId, outline.brighter (0.8f));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
}

void dismissCallOutAround (juce::Component& content)
{
    // Does nothing when the content is not inside a call-out box.
    if (auto* box = content.findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
} // namespace AddMenuGrid
