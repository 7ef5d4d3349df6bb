/*
 * Helpers that button looks share to read per-button properties and paint the rounded option
 * background. The corner factor is bounded by the button's size, and the background combines
 * colours from QoButtonColours with outline and hover strokes.
 */
#include "QoButtonLook.h"

namespace QoButtonLook
{
float cornerFactor (const juce::Button& b, float fallback)
{
    // Kept within half the smaller side: a larger corner cannot be drawn.
    const auto limit = 0.5f * static_cast<float> (juce::jmin (b.getWidth(), b.getHeight()));
    return QoLookProps::readNumber (b, QoPropKey::cornerFactor, fallback, 0.0f, juce::jmax (limit, 0.0f));
}

float iconScale (const juce::Button& b)
{
    // A missing scale property gives 1, and the value is read in the range 0 to 4.
    return QoLookProps::readNumber (b, QoPropKey::scale, 1.0f, 0.0f, 4.0f);
}

juce::Rectangle<float> reducedByHeight (const juce::Button& b, float f)
{
    // The inset is truncated to whole pixels, e.g. f = 0.1 on a 25-pixel-high button reduces each
    // side by 2, not 2.5.
    return b.getLocalBounds().reduced (static_cast<int> (f * static_cast<float> (b.getHeight()))).toFloat();
}

void drawRoundedOptionBackground (juce::Graphics& g, juce::Button& b, bool hover, bool withOutline)
{
    // Buttons of one pixel or less in either direction are left unpainted.
    if (b.getWidth() <= 1 || b.getHeight() <= 1)
        return;

    const QoButtonColours c (b);
    // A pressed button is painted as on even before its toggle state changes.
    const bool on = b.getToggleState() || b.isDown();
    const bool enabled = b.isEnabled();

    juce::Path p;
    QoLookDrawing::addConnectedRoundedRect (p, b, QoLookDrawing::insetRect (b.getLocalBounds()), cornerFactor (b));

    // A disabled button always shows the off fill, even when toggled on.
    g.setColour (on && enabled ? c.onFill : c.offFill);
    g.fillPath (p);

    if (withOutline)
    {
        // The default is fully transparent, so no outline is visible unless the button sets the
        // property.
        g.setColour (QoLookProps::readColour (b, QoPropKey::outlineColor, juce::Colour (0x00000000)));
        g.strokePath (p, juce::PathStrokeType (0.8f));
    }
    if (enabled && hover)
    {
        // The hover stroke is drawn after the outline, so it lies on top of it.
        g.setColour (c.onFill.brighter (0.1f));
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }
}
} // namespace QoButtonLook
