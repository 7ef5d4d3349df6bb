/*
 * Paints the label looks, each reading its font face, font size, background colour and outline
 * from the label's properties and falling back to fixed defaults when they are absent.
 * QoCLAF_Label, QoCLAF_Label2 and QoCLAF_VerticalLabel share the size and disabled-alpha helpers
 * below; the icon labels look up vector icons instead of drawing text. QoCLAF_TooltipLabel also
 * returns the label's own font, so the tooltip's text is not set by the look.
 */
#include "QoCLAF_LabelLooks.h"
#include "QoLookDrawing.h"

namespace
{
// Upper bound for the "fontsize" property, which is a factor rather than a point size.
constexpr float maxFontFactor = 4.0f;

// Reads the font-size factor, using `fallback` when the property is missing and keeping it between
// 0 and maxFontFactor.
float fontSize (const juce::Component& c, float fallback)
{
    return QoLookProps::readNumber (c, QoPropKey::fontSize, fallback, 0.0f, maxFontFactor);
}

// A disabled label's text colour is drawn at 38% alpha rather than being hidden.
juce::Colour enabledAlpha (const juce::Label& label)
{
    return label.findColour (juce::Label::textColourId).withAlpha (label.isEnabled() ? 1.0f : 0.38f);
}
} // namespace

void QoCLAF_Label::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawText (g, label.getText(), QoLookProps::readText (label, QoPropKey::fontFace, "Medium"),
              label.getLocalBounds().toFloat(), fontSize (label, 0.6f), enabledAlpha (label),
              label.getJustificationType());
}

void QoCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const bool enabled = label.isEnabled();
    // A disabled plate is darkened by half, so the control still shows where it sits.
    g.fillAll (QoLookProps::readColour (label, QoPropKey::bgColor, juce::Colours::black).darker (enabled ? 0.0f : 0.5f));

    // The outline property is clamped to 0 or 1, and only 1 draws the grey frame.
    if (QoLookProps::readInt (label, QoPropKey::outline, 0, 0, 1) == 1)
    {
        g.setColour (juce::Colour (0xff808080));
        g.drawRoundedRectangle (QoLookDrawing::insetRect (label.getLocalBounds()), 2.0f, 0.5f);
    }

    // The text is drawn only when enabled, and its alpha is forced to full whatever the colour
    // property holds.
    if (enabled)
        drawText2 (g, label.getText(), QoLookProps::readText (label, QoPropKey::fontFace, "Medium"),
                   label.getLocalBounds().toFloat(), fontSize (label, 0.6f),
                   label.findColour (juce::Label::textColourId).withAlpha (1.0f), label.getJustificationType());
}

void QoCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (label.getLocalBounds().toFloat(), 3.0f);

    g.setColour (label.findColour (juce::Label::textColourId));
    // The font follows the label height: a 20 px label gets an 18 px font, fitted on one line and
    // squeezed to half width at most.
    g.setFont (makeFont ("SemiBold", 0.9f * static_cast<float> (label.getHeight())));
    g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), 1, 0.5f);
}

void QoCLAF_VerticalLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QoLookProps::readColour (label, QoPropKey::bgColor, juce::Colours::black));

    const auto w = static_cast<float> (label.getWidth());
    const auto h = static_cast<float> (label.getHeight());
    // The size factor multiplies the width, not the height, because after the turn the width is
    // the text's line height.
    const auto font = makeFont (QoLookProps::readText (label, QoPropKey::fontFace, "SemiBold"), fontSize (label, 0.6f) * w);

    // Laid out in a horizontal box ten widths wide, centred on the label, then turned to read upwards.
    const juce::Rectangle<float> box (-4.5f * w, 0.0f, 10.0f * w, h);
    const auto& glyphs = fittedGlyphs (label.getText(), font, box, label.getJustificationType(), 0.01f);

    g.setColour (enabledAlpha (label));
    // The turn is about the label's centre, which is also the centre of the wide box.
    glyphs.draw (g, juce::AffineTransform::rotation (4.712389f, 0.5f * w, 0.5f * h));
}

void QoCLAF_SvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (QoLookProps::readColour (label, QoPropKey::bgColor, juce::Colours::black));
    if (! label.isEnabled())
        return;

    const auto text = label.getText();
    // The match is exact and case-sensitive; numIcons stands for "no icon" when the text is
    // anything else.
    const auto icon = text == "Down" ? QoIcon::down : text == "Up" ? QoIcon::up : text == "Duck" ? QoIcon::duck : QoIcon::numIcons;
    if (icon == QoIcon::numIcons)
        return;

    // The icon is shrunk by a tenth of the height, for example 2 px on a 20 px label.
    const auto area = QoLookDrawing::reducedBy (label.getLocalBounds().toFloat(), 0.1f * static_cast<float> (label.getHeight()));
    QoLookDrawing::fillIcon (g, icons->get (icon), area, label.findColour (juce::Label::textColourId));
}

void QoCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The label text is ignored and no background is filled, so only the info icon shows.
    QoLookDrawing::fillIcon (g, icons->get (QoIcon::info), label.getLocalBounds().reduced (1).toFloat(),
                             label.findColour (juce::Label::textColourId).withAlpha (0.9f));
}

void QoCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The point height is cut to a whole number: a 17 px label gives 12.75, which becomes 12.
    const auto pointHeight = static_cast<float> (static_cast<int> (0.75f * static_cast<float> (label.getHeight())));
    g.setFont (makeFont ("Regular", pointHeight).withPointHeight (pointHeight));
    g.setColour (label.findColour (juce::Label::textColourId).withAlpha (0.7f));
    g.drawFittedText (label.getTextValue().toString(), label.getLocalBounds().reduced (1), label.getJustificationType(), 1,
                      0.1f);
}

juce::Font QoCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    return label.getFont();
}
