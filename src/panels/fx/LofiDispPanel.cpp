/*
 * Draws the lo-fi display: a ruled grid rebuilt on resize, and a staircase wave rebuilt from the
 * (sample rate, levels) pair published in FxDataHandler. Four timers share the work. The watch
 * timer and the visibility and hierarchy callbacks start or stop polling. The poll timer copies a
 * changed pair into shown and raises redraw, and the draw timer turns a raised redraw into a new
 * wave. The one-shot first-draw timer raises redraw once after start-up. forceUpdate makes the
 * next poll take the pair even when the unit flagged no change.
 */
#include "panels/fx/LofiDispPanel.h"

#include "data/FxDataHandler.h"
#include "panels/fx/FX_UnitPanelBase.h"
#include "panels/fx/FxCurvePaths.h"

namespace
{
constexpr int wavePoints = 512, sineTablePoints = 128, rules = 19;
} // namespace

LofiDispPanel::LofiDispPanel (const FX_UnitPanelBase& ownerPanel, FxDataHandler& data) : owner (ownerPanel), fxData (data)
{
    // The table gives 0.5 at u = 0, 0 at u = 0.25 and 1 at u = 0.75. Because y grows downwards, a
    // larger value draws lower on screen.
    sine.initialise ([] (float u) { return 1.0f - (std::sin (juce::MathConstants<float>::twoPi * u) + 1.0f) * 0.5f; }, 0.0f, 1.0f, sineTablePoints);
    wave.setFill (juce::Colour (0xffb0b0b0));
    for (auto* path : { &grid, &wave })
    {
        path->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*path);
    }
    // The polling starts once the display is seen: at once when it joins a shown
    // hierarchy or shows, else at the watch timer's next tick.
    startTimer (firstDrawTimer, firstDrawMs);
    startTimer (watchTimer, watchMs);
}

LofiDispPanel::~LofiDispPanel()
{
    for (auto id : { pollTimer, drawTimer, firstDrawTimer, watchTimer })
        stopTimer (id);
}

void LofiDispPanel::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff202020)); }

void LofiDispPanel::resized()
{
    const auto h = (float) getHeight();
    // A height of 100 gives 2; from 200 up the line stays at 4.
    lineThickness = h >= 50.0f ? juce::jmin (0.02f * h, 4.0f) : 1.0f;
    redraw = true;
    createBgImg();
}

void LofiDispPanel::enablementChanged()
{
    // Makes the next poll redraw the wave even if the pair did not change while polling was
    // stopped.
    forceUpdate = true;
    wave.setVisible (isEnabled());
}

void LofiDispPanel::visibilityChanged() { watch(); }

void LofiDispPanel::parentHierarchyChanged() { watch(); }

void LofiDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case pollTimer: poll(); break;
        case drawTimer:
            if (redraw)
            {
                redraw = false;
                createImg (shown);
            }
            break;
        case firstDrawTimer:
            stopTimer (firstDrawTimer);
            redraw = true;
            break;
        case watchTimer: watch(); break;
        default: break;
    }
}

void LofiDispPanel::watch()
{
    if (isShowing() && isEnabled() && ! owner.isMinimised())
    {
        for (auto id : { pollTimer, drawTimer })
            if (! isTimerRunning (id))
                startTimer (id, pollMs);
        return;
    }
    stopTimer (pollTimer);
    stopTimer (drawTimer);
}

void LofiDispPanel::poll()
{
    auto& lofi = fxData.lofiData;
    if (! lofi.displayChanged.load() && ! forceUpdate)
        return;
    lofi.displayChanged = false;
    const std::pair<int, int> published { lofi.displaySampleRate.load(), lofi.displayLevels.load() };
    if (published != shown || forceUpdate)
    {
        shown = published;
        forceUpdate = false;
        redraw = true;
    }
}

void LofiDispPanel::createBgImg()
{
    const auto b = getLocalBounds().toFloat();
    const auto dx = 0.05f * b.getWidth(), dy = 0.07f * b.getHeight();
    juce::Path lines;
    for (int i = 1; i <= rules; ++i)
    {
        lines.addLineSegment ({ b.getX() + (float) i * dx, b.getY(), b.getX() + (float) i * dx, b.getBottom() }, 1.0f);
        lines.addLineSegment ({ b.getX(), b.getY() + (float) i * dy, b.getRight(), b.getY() + (float) i * dy }, 1.0f);
    }
    grid.setFill (colorTheme->displayBgColor.brighter (0.12f));
    grid.setPath (FxCurvePaths::outline (lines, juce::PathStrokeType (0.5f)));
}

std::optional<juce::Path> LofiDispPanel::makeStaircase (juce::Rectangle<float> bounds, int sampleRate, int levels) const
{
    const auto X = bounds.getX() + 1.0f, Y = bounds.getY() + 1.0f;
    const auto W = juce::jmax (bounds.getWidth() - 2.0f, 0.0f), H = juce::jmax (bounds.getHeight() - 2.0f, 0.0f);
    const auto L = (float) juce::jmax (levels, 2);
    const auto quantum = 2.0f / L, half = L / 2.0f;
    // A rate of 22050 gives 0.5 and a step of 32, so a new sample every 4 points; 44100 gives 128,
    // so a new sample at every point.
    const auto rate = (float) juce::jlimit (-drawnRateLimit, drawnRateLimit, sampleRate) * (1.0f / 44100.0f);
    // 128 points of hold at the lowest rates down to one at 44.1 kHz.
    const auto step = (int) (127.0f * rate * rate + 1.0f);

    juce::Path path;
    path.startNewSubPath (X, Y + H / 2.0f);
    int counter = 0;
    auto held = 0.0f;
    for (int i = 1; i <= wavePoints; ++i)
    {
        counter -= step;
        const auto t = (float) i / (float) (wavePoints - 1);
        if (counter <= 0)
        {
            counter += 128;
            // With 4 levels, half is 2 and quantum is 0.5: a table value of 0.7 holds at floor
            // (1.4) * 0.5 = 0.5.
            held = std::floor (sine.processSample (1.0f - t) * half) * quantum;
        }
        path.lineTo (X + t * W, Y + H * held);
    }
    if (W > 0.0f)
    {
        // Leaves a 10 % margin, at least 1 pixel, above and below: H = 100 fits the wave into 80.
        // When H is zero there is no box, so fitInto fails and nothing is returned.
        const auto m = juce::jmax (0.1f * H, 1.0f);
        if (! FxCurvePaths::fitInto (path, { X, Y + m, W, juce::jmax (H - 2.0f * m, 0.0f) }))
            return std::nullopt;
    }
    return path;
}

void LofiDispPanel::createImg (std::pair<int, int> pair)
{
    if (! isEnabled())
        return;
    // A display without the height to fit the wave keeps the last one.
    if (const auto staircase = makeStaircase (getLocalBounds().toFloat(), pair.first, pair.second))
        wave.setPath (FxCurvePaths::outline (*staircase, juce::PathStrokeType (lineThickness)));
}
