/*
 * Draws the SVF grid as a composite of drawable paths over an opaque colour fill. updateBgPath
 * rebuilds every path from the current bounds, so it has to run after the panel has its size.
 * Frequency lines are placed through frequencyPosition, and both the panel and the composite are
 * cached as images, so a repaint only blits.
 */
#include "panels/filter/SvfDispBgPanel.h"

#include <cmath>

namespace
{
constexpr float lowestHz = 25.0f, highestHz = 19900.0f;
constexpr float minorHz[] { 25,   40,   50,   60,   70,   80,   90,   200,  300,  400,  500,  600,
                            700,  800,  900,  2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000 };
constexpr float decadeHz[] { 100, 1000, 10000 };

void addVerticals (juce::Path& p, const float* hz, size_t count, float w, float top, float bottom, float thickness)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Example: 100 Hz lies at ln 4 / ln 796 ≈ 0.2075 of the width.
        const float x = w * SvfDispBgPanel::frequencyPosition (hz[i]);
        p.addLineSegment ({ x, top, x, bottom }, thickness);
    }
}
} // namespace

SvfDispBgPanel::SvfDispBgPanel (juce::Colour background) : bgColour (background)
{
    // Opaque is correct because paint fills every pixel.
    setOpaque (true);
    setBufferedToImage (true);
    composite.setBufferedToImage (true);
    addAndMakeVisible (composite);
}

SvfDispBgPanel::~SvfDispBgPanel()
{
    // A composite deletes its children, and these shapes are members.
    composite.removeAllChildren();
}

float SvfDispBgPanel::frequencyPosition (float hz)
{
    // 25 Hz maps to 0 and 19.9 kHz to 1; lower frequencies give negative shares.
    return std::log (hz / lowestHz) / std::log (highestHz / lowestHz);
}

void SvfDispBgPanel::updateBgPath()
{
    const auto b = getLocalBounds().toFloat();
    const float X = b.getX() + 1.0f, Y = b.getY() + 1.0f;
    const float W = juce::jmax (b.getWidth() - 2.0f, 0.0f), H = juce::jmax (b.getHeight() - 2.0f, 0.0f);

    // Cleared first so that each call adds every shape exactly once.
    composite.removeAllChildren();

    juce::Path platePath;
    platePath.addRoundedRectangle (X, Y, W, H, 4.0f);
    plate.setPath (platePath);
    plate.setFill (colorTheme->filterAccentColor.darker (4.0f));

    juce::Path outline;
    juce::PathStrokeType (0.5f).createStrokedPath (outline, platePath);
    plateOutline.setPath (outline);
    plateOutline.setFill (juce::Colour (0xff050505));

    juce::Path levels;
    // The middle eighth is left out because the thicker centre line is drawn there.
    for (int n : { 1, 2, 3, 5, 6, 7 })
    {
        const float y = (float) n * H / 8.0f;
        levels.addLineSegment ({ X, y, X + W, y }, 0.4f);
    }
    levelLines.setPath (levels);
    levelLines.setFill (juce::Colour (0xff505050));

    juce::Path minor;
    addVerticals (minor, minorHz, std::size (minorHz), W, Y, Y + H, 0.3f);
    minorLines.setPath (minor);
    minorLines.setFill (juce::Colour (0xff505050));

    juce::Path decades;
    addVerticals (decades, decadeHz, std::size (decadeHz), W, Y, Y + H, 0.6f);
    decadeLines.setPath (decades);
    decadeLines.setFill (juce::Colour (0xff636363));

    juce::Path centre;
    centre.addLineSegment ({ X, Y + H / 2.0f, X + W, Y + H / 2.0f }, 0.65f);
    centreLine.setPath (centre);
    centreLine.setFill (juce::Colour (0xff636363));

    // Children paint in the order they are added, so the plate must come first and the lines on
    // top.
    for (auto* d : { &plate, &plateOutline, &levelLines, &minorLines, &decadeLines, &centreLine })
        composite.addAndMakeVisible (d);
    repaint();
}

void SvfDispBgPanel::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}
