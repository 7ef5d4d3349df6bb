/*
 * Draws a compressor or gate transfer curve with a live level dot and a meter bar. resized stores
 * the plot, frame and bar geometry and builds the grid. setThreshAndRatio reads that geometry,
 * builds the curve and the dashed knee cross, and keeps threshold and slope for createDispImg. The
 * poll timer swaps out the meter's buffered levels under its lock, keeps a held level and reading,
 * and redraws the dot and bar only after something changed. The supervise timer stops polling
 * while the panel is hidden, disabled or its owner is minimised. redrawSoonTimer fires once to
 * request a redraw.
 */
#include "panels/fx/DynamicsDispPanel.h"

#include "data/fx/DynamicsRecords.h"
#include "widgets/rack/QoRackUnitPanelBase.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this a level or a meter reading counts as silence.
constexpr float silence = 0.00005f;

float finiteOrZero (float x) { return std::isfinite (x) ? x : 0.0f; }

// The 20:1 curve of the compressor's ratio knob, through JUCE's fast exponential: 1 to about 9.99.
double compressorRatio (float ratio) { return 1.0 + 9.0 * (juce::dsp::FastMathApproximations::exp ((double) ratio * std::log (20.0)) - 1.0) / 19.0; }
} // namespace

DynamicsDispPanel::DynamicsDispPanel (Shape kind, const QoRackUnitPanelBase& ownerPanel, Meter meterData) : shape (kind), owner (ownerPanel), meter (meterData)
{
    setInterceptsMouseClicks (false, false);
    // The order sets the painting order: grid at the bottom, dot on top.
    const std::pair<juce::DrawablePath*, juce::uint32> children[] {
        { &grid, 0xff505050 }, { &curve, 0xffd0d0d0 }, { &bar, 0xffa0a0a0 }, { &knee, 0xffcccccc }, { &dot, 0xffffffff },
    };
    for (auto [child, fill] : children)
    {
        child->setFill (juce::Colour (fill));
        addAndMakeVisible (*child);
    }
    // The swap in pollMeter hands this cleared vector to the meter, so the side filling
    // meter.levels gets a buffer that already has room.
    samples.reserve (meterLevelCapacity);
    startTimer (pollTimer, pollMs);
    startTimer (superviseTimer, superviseMs);
}

DynamicsDispPanel::~DynamicsDispPanel()
{
    for (const auto id : { redrawSoonTimer, pollTimer, superviseTimer })
        stopTimer (id);
}

void DynamicsDispPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void DynamicsDispPanel::resized()
{
    const auto x = 0.0f, y = 0.0f, w = (float) getWidth(), h = (float) getHeight();
    // One pixel below a height of 66.67, otherwise 1.5 % of the height up to 4: a height of 100
    // gives 1.5.
    lineWidth = h >= 66.66667f ? juce::jmin (0.015f * h, 4.0f) : 1.0f;
    const auto m = 0.07f * h;
    plotX = x + m;
    plotY = y + m;
    plotH = juce::jmax (h - 2.0f * m, 0.0f);
    const auto innerW = juce::jmax (w - 2.0f * m, 0.0f);
    // The plot keeps 90 % of the inner width; the rest holds the meter bar.
    plotW = innerW - juce::jmin (0.1f * innerW, innerW);
    dotSize = juce::jmax (0.06f * innerW, 0.0f);

    const auto right = x + w - 1.0f, plotRight = plotX + plotW;
    const auto free = juce::jmax (right - plotRight, 0.0f);
    const auto gap = juce::jmax (0.25f * free, 2.0f);
    // Example: 200 × 100 gives m 7, plotW 167.4, free 24.6, gap 6.15, a bar at x 180.55 that is
    // 12.3 wide, and a bar length of 75.68 from y 17.32.
    frameX = barX = juce::jmin (plotRight, right) + gap;
    frameY = plotY;
    frameW = barW = juce::jmax (free - 2.0f * gap, 0.0f);
    frameH = plotH;
    barY = plotY + 0.12f * plotH;
    barLength = juce::jmax (0.88f * plotH, 0.0f);

    createBgImg();
    // The redraw is requested through the one-shot timer rather than done here.
    startTimer (redrawSoonTimer, redrawAfterResizeMs);
}

void DynamicsDispPanel::enablementChanged()
{
    startTimer (redrawSoonTimer, redrawAfterEnableMs);
    // The grid stays visible while the panel is disabled.
    for (auto* child : { &knee, &dot, &bar, &curve })
        child->setVisible (isEnabled());
}

void DynamicsDispPanel::createBgImg()
{
    juce::Path path;
    for (int j = 1; j < 8; ++j)
    {
        const auto gx = plotX + (float) j * plotW / 8.0f, gy = plotY + (float) j * plotH / 8.0f;
        path.addLineSegment ({ gx, plotY, gx, plotY + plotH }, 0.5f);
        path.addLineSegment ({ plotX, gy, plotX + plotW, gy }, 0.5f);
    }
    // The four borders are 0.5 thick, matching the inner lines.
    path.addRectangle (plotX, plotY, plotW, 0.5f);
    path.addRectangle (plotX, plotY + plotH, plotW, 0.5f);
    path.addRectangle (plotX, plotY, 0.5f, plotH);
    path.addRectangle (plotX + plotW, plotY, 0.5f, plotH);

    juce::Path frame, frameOutline;
    frame.addRectangle (frameX, frameY, frameW, frameH);
    juce::PathStrokeType (0.5f).createStrokedPath (frameOutline, frame);
    path.addPath (frameOutline);
    grid.setPath (path);
}

void DynamicsDispPanel::setThreshAndRatio (float newThreshold, float ratio)
{
    threshold = finiteOrZero (newThreshold);
    ratio = finiteOrZero (ratio);
    // The knee sits at the raw knob value along the plot, not at its level in dB.
    const juce::Point<float> kneePoint { plotX + threshold * plotW - 0.5f * lineWidth, plotY + (1.0f - threshold) * plotH };

    // Each line is dashed on its own: one dashed stroke over both would join the end of
    // the first to the start of the second when a dash is still running there.
    juce::Path cross;
    const float dash = juce::jmax (0.05f * plotH, 1.0f);
    const float dashes[] { dash, dash };
    const juce::Line<float> lines[] { { kneePoint.x, plotY, kneePoint.x, plotY + plotH }, { plotX, kneePoint.y, plotX + plotW, kneePoint.y } };
    for (const auto& l : lines)
    {
        juce::Path segment, dashed;
        segment.startNewSubPath (l.getStart());
        segment.lineTo (l.getEnd());
        juce::PathStrokeType (0.5f).createDashedStroke (dashed, segment, dashes, 2);
        cross.addPath (dashed);
    }

    juce::Path line;
    if (shape == Shape::compressor)
    {
        // Compressor: a slope of 1/ratio above the knee. Example: threshold 0.5 and ratio 4 end
        // the line at 0.625 of the height, counted up from the bottom.
        slope = (float) (1.0 / juce::jmax (compressorRatio (ratio), 1.0));
        line.startNewSubPath (plotX, plotY + plotH);
        line.lineTo (kneePoint);
        line.lineTo (plotX + plotW - 0.5f * lineWidth, plotY + plotH * juce::jmax ((1.0f - threshold) * (1.0f - slope), 0.0f));
    }
    else
    {
        // Steeper than 9.9:1 the gate closes straight down.
        const auto g = juce::jmax (9.0f * ratio + 1.0f, 1.0f);
        // Gate: ratio 0 gives 1:1; ratio 1 gives 10, which is past 9.9 and falls almost
        // vertically. Example: threshold 0.5 with g 4 reaches the bottom at 0.375 of the width.
        slope = g > 9.9f ? 1e-8f : 1.0f / g;
        line.startNewSubPath (plotX + plotW, plotY);
        line.lineTo (kneePoint);
        line.lineTo (kneePoint.x - threshold * plotW * slope, plotY + plotH);
    }
    juce::Path stroked;
    // Butt caps keep the line's ends from extending past the plot edges.
    juce::PathStrokeType (lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, line);
    curve.setPath (stroked);
    knee.setPath (cross);
    // Only flagged; the next poll tick redraws the dot against the new curve.
    redrawPending = true;
}

void DynamicsDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case redrawSoonTimer:
            // Stopped at once, so that it fires a single time.
            stopTimer (redrawSoonTimer);
            redrawPending = true;
            break;
        case pollTimer:
            pollMeter();
            if (redrawPending)
            {
                redrawPending = false;
                createDispImg();
            }
            break;
        case superviseTimer:
            // Only polling stops here; a running one-shot still only sets the flag.
            if (isShowing() && isEnabled() && ! owner.isMinimised())
            {
                if (! isTimerRunning (pollTimer))
                    startTimer (pollTimer, pollMs);
            }
            else
                stopTimer (pollTimer);
            break;
        default: break;
    }
}

void DynamicsDispPanel::pollMeter()
{
    // Cleared before the swap, so that the meter gets back an empty vector.
    samples.clear();
    {
        const juce::ScopedLock lock (meter.lock);
        std::swap (samples, meter.levels);
    }
    // With no new samples, the held level stays as it was.
    auto level = heldLevel;
    if (! samples.empty())
    {
        // A sample that is no number counts as silence.
        auto peak = 0.0f;
        for (const auto s : samples)
            peak = juce::jmax (peak, finiteOrZero (s));
        if (shape == Shape::compressor)
            level = heldLevel > peak ? 0.1f * peak + 0.9f * heldLevel : peak;
        else
            level = 1.01f * peak;
        if (! (std::isfinite (level) && level >= silence))
            level = 0.0f;
    }
    // The reading is averaged with the previous one: held 0.4 and a new 0.8 give 0.6.
    const auto reading = finiteOrZero ((finiteOrZero (meter.value.load()) + heldMeter) * 0.5f);
    if (level != heldLevel || reading != heldMeter)
    {
        heldLevel = level;
        heldMeter = reading;
        redrawPending = true;
    }
}

void DynamicsDispPanel::createDispImg()
{
    // A disabled panel keeps its last dot and bar paths, which are hidden anyway.
    if (! isEnabled())
        return;
    // The level is floored at 0.001, so silence gives -60 dB and no dot.
    const auto dB = juce::jmax (20.0f * std::log10 (juce::jmax (heldLevel, 0.001f)), -100.0f);
    juce::Path dotPath, barPath;
    if (shape == Shape::compressor)
    {
        // -60 dB maps to 0 and +6 dB to 1. Example: 0.5 (-6.02 dB) gives a ≈ 0.818, which with
        // threshold 0.5 and slope 0.25 lies 0.42 of the height from the top, on the curve.
        const auto a = (dB + 60.0f) / 66.0f;
        const auto height = a > threshold ? (1.0f - threshold) - (a - threshold) * slope : 1.0f - a;
        if (a > 0.0f)
            dotPath.addEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre ({ plotX + a * plotW, plotY + height * plotH }));
        if (heldMeter > 0.00001f)
            barPath.addRectangle (barX, barY, barW, juce::jmax (heldMeter * barLength, 0.0f));
    }
    else
    {
        const auto a = (dB + 60.0f) / 60.0f;
        // The dot's height is the level; its abscissa the input the curve maps to it.
        const auto p = a >= threshold ? a : threshold + (a - threshold) * slope;
        if (a > 0.0f)
            dotPath.addEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre ({ plotX + p * plotW, plotY + (1.0f - a) * plotH }));
        if (a > 0.00001f)
            barPath.addRectangle (barX, barY + (1.0f - a) * barLength, barW, a * barLength);
    }
    dot.setPath (dotPath);
    bar.setPath (barPath);
}
