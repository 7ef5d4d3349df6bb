/*
 * Paints waveform selector buttons. The background pass fills, outlines and highlights a connected
 * rounded rectangle, and the text pass strokes a wave icon chosen by finding the button text in
 * waveNames. The background pass stores the line width in iconLineWidth and the text pass reads
 * it, so it relies on JUCE drawing a button's background before its text. The second variant
 * changes only where the outline colour comes from and which wave paths two slots use.
 */
#include "QoCLAF_WaveformButtons.h"

QoCLAF_WaveformButton::QoCLAF_WaveformButton()
    : QoCLAF_WaveformButton ({ "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" }, false)
{
}

QoCLAF_WaveformButton::QoCLAF_WaveformButton (juce::StringArray names, bool outline)
    : waveNames (std::move (names)), outlineFromProperty (outline)
{
}

QoCLAF_WaveformButton2::QoCLAF_WaveformButton2()
    : QoCLAF_WaveformButton ({ "Sin", "Tri", "ExpLog", "Down", "UpC1", "UpDown", "RectUp", "Rnd" }, true)
{
}

float QoCLAF_WaveformButton::lineWidthFor (int height)
{
    // Grows with the height, with a floor of 1: a 21-pixel button gives 0.06 x 20 = 1.2, while any
    // height up to 17 gets 1.
    return juce::jmax (0.06f * static_cast<float> (height - 1), 1.0f);
}

void QoCLAF_WaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted,
                                                  bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);
    iconLineWidth = lineWidthFor (b.getHeight());

    if (b.getWidth() - 1 <= 0 || b.getHeight() - 1 <= 0)
        return;

    juce::Path p;
    QoLookDrawing::addConnectedRoundedRect (p, b, QoLookDrawing::insetRect (b.getLocalBounds()), 1.5f);

    const bool enabled = b.isEnabled();
    if (enabled && b.getToggleState())
    {
        g.setColour (c.onFill);
        g.fillPath (p);
    }

    g.setColour (outlineFromProperty ? QoLookProps::readColour (b, QoPropKey::outlineColor, juce::Colours::black)
                                     : c.onFill.withAlpha (0.38f));
    g.strokePath (p, juce::PathStrokeType (1.0f));

    if (enabled && highlighted)
    {
        g.setColour (c.onFill);
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }
}

juce::Path QoCLAF_WaveformButton::iconFor (int position, juce::Rectangle<float>) const
{
    return wavePath->getWavePath (position);
}

juce::Path QoCLAF_WaveformButton2::iconFor (int position, juce::Rectangle<float> area) const
{
    // The ExpLog slot is wave 2 mirrored left to right. The Down slot uses wave 2 unmirrored, and
    // every other slot keeps its own index.
    if (position == 2)
    {
        auto p = wavePath->getWavePath (2);
        const auto a = std::round (area.getWidth());
        p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (a, 0.0f));
        return p;
    }
    return wavePath->getWavePath (position == 3 ? 2 : position);
}

void QoCLAF_WaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;

    const QoButtonColours c (b);
    const auto area = QoButtonLook::reducedByHeight (b, 0.2f);
    const auto colour = b.getToggleState() ? c.onText : c.offText.brighter (b.isMouseOver() ? 0.7f : 0.0f);
    // A text not in the list gives indexOf -1, which jmax turns into icon 0.
    const auto position = juce::jmax (0, waveNames.indexOf (b.getButtonText()));

    const auto icon = iconFor (position, area);
    if (icon.isEmpty() || area.isEmpty())
        return;
    g.setColour (colour);
    g.strokePath (icon, juce::PathStrokeType (iconLineWidth), icon.getTransformToScaleToFit (area, true));
}
