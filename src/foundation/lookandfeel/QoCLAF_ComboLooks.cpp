/*
 * Two combo box looks. One is a size menu that draws its selected text with a property-driven font
 * and a corner arrow. The other is a step-shape menu that hides the label text and instead strokes
 * the path from shapes that matches the selected item's name. Both read their font size, face and
 * background from per-box properties.
 */
#include "QoCLAF_ComboLooks.h"
#include "QoLookDrawing.h"

namespace
{
float fontSize (const juce::ComboBox& box)
{
    // Font height as a fraction of the box height: 0.6 when unset, read in the range 0 to 2.
    return QoLookProps::readNumber (box, QoPropKey::fontSize, 0.6f, 0.0f, 2.0f);
}
} // namespace

void QoCLAF_GateSeqSizeMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    g.fillAll (QoLookProps::readColour (box, QoPropKey::bgColor, juce::Colours::black));
    // Example: a 40 x 20 box draws the arrow in a 6 x 6 square at (34, 14), the bottom right
    // corner.
    const auto s = 0.3f * static_cast<float> (height);
    QoLookDrawing::fillIcon (g, icons->get (QoIcon::menuArrow),
                             { static_cast<float> (width) - s, static_cast<float> (height) - s, s, s },
                             box.findColour (juce::ComboBox::textColourId));
}

int QoCLAF_GateSeqSizeMenu::textPointHeight (const juce::ComboBox& box)
{
    auto f = fontSize (box);
    // Multi-character texts get a smaller font, e.g. in a 30-pixel box "8" gets 18 points and "16"
    // gets round (11.7) = 12.
    if (box.getText().length() > 1)
        f *= 0.65f;
    return box.proportionOfHeight (f);
}

juce::Font QoCLAF_GateSeqSizeMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto p = static_cast<float> (textPointHeight (box));
    // Point height is set explicitly, so p is the font's point size rather than its total line
    // height.
    return makeFont (QoLookProps::readText (box, QoPropKey::fontFace, "Medium"), p).withPointHeight (p);
}

void QoCLAF_GateSeqSizeMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The right tenth stays free of the label, and long text may be squeezed down to a tenth of
    // its width.
    label.setBounds (0, 0, box.getWidth() - box.proportionOfWidth (0.1f), box.getHeight() - 1);
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (0.1f);
}

void QoCLAF_StepShapeMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                         juce::ComboBox& box)
{
    const auto W = static_cast<float> (width - 1);
    // One pixel less than the box, with the frame at 0.5, so the 1-pixel outline falls on whole
    // pixels.
    const auto H = static_cast<float> (height - 1);
    g.fillAll (QoLookProps::readColour (box, QoPropKey::bgColor, juce::Colours::black));

    const juce::Rectangle<float> frame (0.5f, 0.5f, juce::jmax (W, 0.0f), juce::jmax (H, 0.0f));
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (frame, 2.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (frame, 2.0f, 1.0f);

    const auto a = juce::jmin (0.2f * W, W);
    // Example: width 101 gives W = 100 and a = 20, so the arrow runs from x = 81.5 to 99.5, with
    // its apex 0.22 H below 0.39 H.
    const juce::Point<float> left (static_cast<float> (width) + 0.5f - a, 0.5f + 0.39f * H);
    const auto edge = juce::jmax (a - 2.0f, 0.0f);
    juce::Path arrow;
    arrow.addTriangle (left, left.translated (edge, 0.0f), left.translated (0.5f * edge, juce::jmax (H - 0.78f * H, 0.0f)));
    const auto arrowColour = box.findColour (juce::ComboBox::arrowColourId);
    g.setColour (arrowColour.withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.4f));
    g.fillPath (arrow);

    // With no shape for the selected item's text, only the frame and arrow are drawn.
    const auto* shape = shapes.forName (box.getItemText (box.getSelectedItemIndex()));
    if (shape == nullptr)
        return;

    const auto rest = W - a;
    // Example: W = 100 and a = 20 give rest = 80 and gap = 72, so the shape area starts at x = 9.5
    // and is 70 wide.
    const auto gap = juce::jmin (0.9f * rest, rest);
    const juce::Rectangle<float> area (rest + 1.5f - gap, 0.5f + 0.12f * H, juce::jmax (gap - 2.0f, 0.0f),
                                       juce::jmax (H - 0.24f * H, 0.0f));
    if (area.isEmpty())
        return;
    g.setColour (box.findColour (juce::ComboBox::textColourId));
    g.strokePath (*shape, juce::PathStrokeType (stepShapeStrokeWidth (area.getHeight())),
                  shape->getTransformToScaleToFit (area, true));
}

juce::Font QoCLAF_StepShapeMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto p = static_cast<float> (box.proportionOfHeight (fontSize (box)));
    return makeFont (QoLookProps::readText (box, QoPropKey::fontFace, "SemiBold"), p).withPointHeight (p);
}

void QoCLAF_StepShapeMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (2, 0, box.getWidth() - box.proportionOfWidth (0.1f), box.getHeight());
    // The text is made fully transparent, so the label stays but the stroked shape is what shows.
    label.setColour (juce::Label::textColourId, juce::Colour (0x00000000));
}
