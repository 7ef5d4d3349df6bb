/*
 * Draws an equaliser response as six stacked path children over the component. The plate, rules
 * and accents are rebuilt from the size on each resize, and the curve from copies of the unit's
 * magnitudes. A supervise timer every 800 ms starts the 60 ms refresh timer while the display is
 * showing, enabled and its panel not minimised, and stops it otherwise. Each refresh copies the
 * magnitudes under the unit's lock, clears the changed flag, rebuilds the curve and then calls
 * curveRebuilt so a subclass can follow.
 */
#include "panels/fx/EqResponseDisplay.h"

#include "widgets/rack/QoRackUnitPanelBase.h"

#include <cmath>

namespace
{
// Frequency rules in 256ths of the width: 25 to 90 Hz, 200 to 900 Hz and 2 to 9 kHz.
constexpr float frequencyRules[] {
    0.027297f, 18.013f,   26.565f,   33.553f,    39.461f,    44.5789f,   49.093f,    79.696f,    95.2356f,   106.2613f,  114.8134f,  121.801f,
    127.7089f, 132.8266f, 137.3407f, 167.94403f, 183.48373f, 194.50935f, 203.06148f, 210.04906f, 215.95699f, 221.07468f, 225.58878f,
};
// 100 Hz, 1 kHz and 10 kHz as fractions of the width.
constexpr float decades[] { 0.2075537f, 0.5522684f, 0.8969809f };

// Turns a line path into the outline of its stroke, because a DrawablePath fills the path it
// holds; joins are mitered and ends cut flat.
juce::Path strokedOutline (const juce::Path& path, float width)
{
    juce::Path outline;
    juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, path);
    return outline;
}
} // namespace

EqResponseDisplay::EqResponseDisplay (const Style& displayStyle, const QoRackUnitPanelBase& ownerPanel, Response source)
    : style (displayStyle), owner (ownerPanel), response (source)
{
    // Added in this order, so each later child paints over the earlier ones and the curve lies on
    // top.
    const std::pair<juce::DrawablePath*, juce::uint32> children[] {
        { &plate, 0xff161616 },
        { &levelGrid, style.levelGridColour },
        { &frequencyGrid, style.frequencyGridColour },
        { &accents, style.accentColour },
        { &outline, 0xff000000 },
        { &curve, 0xffa0a0a0 },
    };
    for (auto [child, fill] : children)
    {
        child->setFill (juce::Colour (fill));
        // The children take no clicks, so mouse events reach the display itself.
        child->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*child);
    }
    // Room reserved up front for the curve, which is cleared and rebuilt on every refresh.
    curvePath.preallocateSpace (1024);
    startTimer (superviseTimer, superviseMs);
}

EqResponseDisplay::~EqResponseDisplay()
{
    for (const auto id : { refreshTimer, superviseTimer })
        stopTimer (id);
}

void EqResponseDisplay::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void EqResponseDisplay::resized()
{
    const auto h = (float) getHeight();
    // Example: 20 px high gives 1, 30 px gives 1.2, and 50 px or more is capped at 2.
    lineWidth = h < 25.0f ? 1.0f : juce::jmin (0.04f * h, 2.0f);
    createBgImg();
}

void EqResponseDisplay::enablementChanged() { curve.setVisible (isEnabled()); }

void EqResponseDisplay::createBgImg()
{
    const auto L = 1.0f, T = 1.0f;
    // The plate is inset one pixel on each side; a component under 2 px clamps to 0.
    const auto W = juce::jmax ((float) getWidth() - 2.0f, 0.0f), H = juce::jmax ((float) getHeight() - 2.0f, 0.0f);

    juce::Path platePath;
    platePath.addRoundedRectangle (L, T, W, H, style.plateCorner);
    plate.setPath (platePath);
    outline.setPath (style.plateOutline ? strokedOutline (platePath, 0.5f) : juce::Path());

    // Level rules at eighths of the height, the middle one left to the 0 dB line.
    juce::Path levels;
    for (const auto k : { 1, 2, 3, 5, 6, 7 })
        levels.addLineSegment ({ L, (float) k * H / 8.0f, L + W, (float) k * H / 8.0f }, 0.4f);
    levelGrid.setPath (levels);

    juce::Path frequencies;
    for (const auto t : frequencyRules)
        frequencies.addLineSegment ({ W / 256.0f * t, T, W / 256.0f * t, T + H }, 0.3f);
    frequencyGrid.setPath (frequencies);

    juce::Path accentLines;
    for (const auto d : decades)
        accentLines.addLineSegment ({ d * W, T, d * W, T + H }, 0.6f);
    if (style.bottomEdge)
        accentLines.addLineSegment ({ L, T + H, L + W, T + H }, 0.3f);
    // The 0 dB line, at half the plate's height and heavier than the decade lines.
    accentLines.addLineSegment ({ L, T + 0.5f * H, L + W, T + 0.5f * H }, 0.65f);
    accents.setPath (accentLines);
}

double EqResponseDisplay::heightFraction (double magnitude) const
{
    // Infinite and missing magnitudes draw at the floor, like silence.
    const auto dB = std::isfinite (magnitude) && magnitude > 0.0 ? juce::jmax (20.0 * std::log10 (magnitude), floorDb) : floorDb;
    // Example with the three-band style (top 1, span 10.9, per dB 0.04587156): magnitude 1 is 0 dB
    // and gives 1 - 10.9 * 0.0459 = 0.5, +10.9 dB gives 0 at the top and -10.9 dB gives 1 at the
    // bottom.
    return style.top - (dB + style.spanDb) * style.perDb;
}

void EqResponseDisplay::timerCallback (int timerId)
{
    if (timerId == refreshTimer)
    {
        // Skips only when nothing changed and the display is hidden, so while it is showing the
        // response is recopied every tick.
        if (! (response.changed.load() || isShowing()))
            return;
        {
            // The lock covers only the copy and the flag reset; the curve is built from the
            // private copy after it is released.
            const juce::ScopedLock lock (response.lock);
            responseCopy.assign (response.magnitudes.begin(), response.magnitudes.end());
            response.changed = false;
        }
        createPath();
    }
    else if (timerId == superviseTimer)
    {
        if (isShowing() && isEnabled() && ! owner.isMinimised())
        {
            // Checked first, since starting a running timer again would restart its countdown.
            if (! isTimerRunning (refreshTimer))
                startTimer (refreshTimer, refreshMs);
        }
        else
            stopTimer (refreshTimer);
    }
}

void EqResponseDisplay::createPath()
{
    const auto W = juce::jmax ((float) getWidth() - 2.0f, 0.0f), H = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    curvePath.clear();
    juce::Point<float> last;
    auto p = 0.0f;
    // Sample i lands at i * 0.013 of the width, so the 20th stands at 0.26 W.
    for (size_t i = 0; i < responseCopy.size(); ++i)
    {
        last = { p * W, (float) heightFraction (responseCopy[i]) * H };
        if (i == 0)
            curvePath.startNewSubPath (last);
        else
            curvePath.lineTo (last);
        p += sampleStep;
    }
    // The curve runs out past the right edge at its last level.
    curvePath.lineTo (last.x + 0.1f * W, last.y);
    // Stroked to an outline of lineWidth because the DrawablePath fills its path; the hook runs
    // only after the new path is set.
    curve.setPath (strokedOutline (curvePath, lineWidth));
    curveRebuilt();
}
