/*
 * Draws the 3BP picture. The constructor starts only the supervise timer, and after a delay builds
 * the 64 response shapes and the digit glyphs and takes the engine's published values. Each second
 * the supervise timer starts or stops the poll and redraw timers, depending on whether the panel
 * is showing and enabled. The poll timer copies the published values into shown and sets
 * repaintPending. The redraw timer consumes that flag and rebuilds the band path. resized lays out
 * bandBox, digitBox and the backdrop, which the redraw then reuses.
 */
#include "panels/filter/ResoDispPanel.h"

#include "data/FilterEngineData.h"
#include "foundation/lookandfeel/QoTypefaces.h"
#include "panels/filter/ResponseLevel.h"

#include <cmath>

namespace
{
// The poll and redraw timers both tick at pollMs; the shapes are built startUpMs after
// construction, and until then updatePath finds empty shapes and draws nothing.
constexpr int pollMs = 50, superviseMs = 1000, startUpMs = 500;
// The 63 divisors in createBpPath are numFrequencies - 1, so they must change together with it.
constexpr int numFrequencies = 64;
// Must be the rate the fixed band-pass coefficients below were made for, or the peak moves away
// from its design frequency.
constexpr double displayRate = 44100.0;

// A published value that is not a number draws as 0 rather than poisoning the path.
float finiteOr0 (float v)
{
    return std::isfinite (v) ? v : 0.0f;
}
} // namespace

ResoDispPanel::ResoDispPanel (FilterEngineData& engineData) : data (engineData)
{
    addAndMakeVisible (backdrop);
    // Puts the backdrop fill and outline beneath the band curves.
    backdrop.toBack();
    bands.setFill (juce::Colour (0xffa8a8a8));
    addAndMakeVisible (bands);
    // Clicks pass through to whatever lies beneath.
    setInterceptsMouseClicks (false, false);

    startTimer (superviseTimer, superviseMs);
    // The panel may be deleted before the delayed call runs; the SafePointer then reads null and
    // the call does nothing.
    juce::Component::SafePointer<ResoDispPanel> safeThis (this);
    juce::Timer::callAfterDelay (startUpMs, [safeThis]
    {
        if (safeThis == nullptr)
            return;
        safeThis->createBpPath();
        safeThis->takeDisplayValues();
        // The next redraw tick draws the freshly built shapes.
        safeThis->repaintPending = true;
    });
}

ResoDispPanel::~ResoDispPanel()
{
    // Stopped first so that no timer callback runs while members are being torn down.
    stopTimer (pollTimer);
    stopTimer (redrawTimer);
    stopTimer (superviseTimer);
    // A composite deletes its children, and these shapes are members.
    backdrop.removeAllChildren();
    removeAllChildren();
}

int ResoDispPanel::shapeIndexFor (float resonance)
{
    // Example: 0.5 gives 32, 1.0 gives 64 clamped to 63, and NaN or a negative value gives 0.
    return juce::jlimit (0, numShapes - 1, (int) (64.0f * finiteOr0 (resonance)));
}

void ResoDispPanel::takeDisplayValues()
{
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = data.bp3DispValues[i];
    // Only the display flag is cleared; a pending table change is still picked up by the next
    // poll.
    data.bp3DispChanged = false;
}

void ResoDispPanel::createBpPath()
{
    std::array<float, numFrequencies> hz {};
    const float step = 1.0f / 63.0f;
    // Each step multiplies the frequency by the same factor, so the sample points are evenly
    // spaced on a log axis.
    for (int j = 0; j < numFrequencies; ++j)
        hz[(size_t) j] = (float) std::exp ((double) ((float) j * step) * 7.0030654587864625 + 2.995732273553991);

    // Constant-skirt band-pass at 500 Hz for 44.1 kHz (audio EQ cookbook): sin (w0) / 2
    // and -2 cos (w0); its peak gain is Q.
    constexpr float halfSin = 0.035588846f, twoCos = -1.9949274f;
    for (int k = 0; k < numShapes; ++k)
    {
        // Q runs from 0.6 at shape 0 to about 7.9996 at shape 63; shape 32 gives 0.6 + 7.4 × 32/63
        // ≈ 4.36.
        const float q = 0.6f + 7.4f * juce::jmin ((float) k / 63.0f, 0.99995f);
        const float g = halfSin / q;
        juce::dsp::IIR::Coefficients<float> set (halfSin, 0.0f, -halfSin, 1.0f + g, twoCos, 1.0f - g);
        std::array<float, numFrequencies> magnitude {};
        for (int j = 0; j < numFrequencies; ++j)
            magnitude[(size_t) j] = (float) set.getMagnitudeForFrequency (hz[(size_t) j], displayRate);

        auto& shape = shapes[(size_t) k];
        shape.clear();
        shape.preallocateSpace (384);
        for (int j = 0; j < numFrequencies; ++j)
        {
            // x spans 0 to 100, and y is the display level scaled to 100. Example: a magnitude of
            // 1 (0 dB) lands at y 41.668.
            const juce::Point<float> p (100.0f * (float) j / 63.0f, ResponseLevel::of (magnitude[(size_t) j]) * 100.0f);
            if (j == 0)
                shape.startNewSubPath (p);
            else
                shape.lineTo (p);
        }
    }

    const juce::Font font (getTypefaceForName ("Numb2"));
    for (int n = 0; n < numBands; ++n)
    {
        juce::GlyphArrangement glyphs;
        // Each digit is fitted into a 100-unit square; updatePath rescales it later, so only its
        // proportions matter.
        glyphs.addFittedText (font.withHeight (85.0f).boldened(), juce::String (n + 1), 0.0f, 0.0f, 100.0f, 100.0f,
                              juce::Justification::centred, 1, 0.5f);
        digits[(size_t) n].clear();
        glyphs.createPath (digits[(size_t) n]);
    }
}

void ResoDispPanel::updatePath()
{
    // All three bands share the one shape chosen by the resonance in shown[0].
    const auto& shape = shapes[(size_t) shapeIndexFor (shown[0])];
    const float lo = finiteOr0 (data.bp3RangeLow), hi = finiteOr0 (data.bp3RangeHigh);

    juce::Path picture;
    for (int band = 1; band <= numBands; ++band)
    {
        // Band 1 reads shown[3] and band 3 reads shown[1], following the published order.
        const float position = juce::jlimit (0.0f, 1.0f, finiteOr0 (shown[(size_t) (4 - band)]));
        // Left edge of a band box centred on its position. Example: lo 0.1, hi 0.9 and position
        // 0.5 give 0.5 × drawingWidth minus half the box width.
        const float x = (lo + (hi - lo) * position) * drawingWidth - bandBox.getWidth() / 2.0f;

        if (! shape.isEmpty())
        {
            auto placed = shape;
            // This scales the shape's own bounds, not the 100-unit square, to fill the box
            // unproportioned, so every shape spans the box's full height.
            placed.applyTransform (placed.getTransformToScaleToFit (bandBox.withX (x), false));
            juce::Path stroked;
            // The outline is stroked into an area because bands draws its path as a fill.
            juce::PathStrokeType (1.5f).createStrokedPath (stroked, placed);
            picture.addPath (stroked);
        }

        const auto& digit = digits[(size_t) (band - 1)];
        if (! digit.isEmpty())
        {
            auto placed = digit;
            placed.applyTransform (
                placed.getTransformToScaleToFit (digitBox.withX (x), true, juce::Justification::centred));
            picture.addPath (placed);
        }
    }
    bands.setPath (picture);
}

void ResoDispPanel::updateBgPath()
{
    // Cleared first so that repeated resizes do not add the fill and outline twice.
    backdrop.removeAllChildren();
    if (! background.isEmpty())
    {
        backdropFill.setPath (background);
        backdropFill.setFill (juce::Colour (0xff252525));
        juce::Path outline;
        juce::PathStrokeType (0.5f).createStrokedPath (outline, background);
        backdropOutline.setPath (outline);
        backdropOutline.setFill (juce::Colour (0xff101010));
    }
    backdrop.addAndMakeVisible (backdropFill);
    backdrop.addAndMakeVisible (backdropOutline);
}

void ResoDispPanel::timerCallback (int timerId)
{
    if (timerId == superviseTimer)
    {
        const bool live = isShowing() && isEnabled();
        for (int id : { pollTimer, redrawTimer })
        {
            if (live && ! isTimerRunning (id))
                startTimer (id, pollMs);
            else if (! live && isTimerRunning (id))
                stopTimer (id);
        }
    }
    else if (timerId == pollTimer)
    {
        if (! (isEnabled() && isShowing()) || ! (data.bp3DispChanged || data.bp3TableChanged))
            return;
        // Cleared before the copy, so a value published during the copy raises the flag again for
        // the next tick.
        data.bp3DispChanged = false;
        bool changed = false;
        for (size_t i = 0; i < shown.size(); ++i)
        {
            const float v = data.bp3DispValues[i];
            changed = changed || v != shown[i];
            shown[i] = v;
        }
        // When values changed, the table flag stays set and is consumed on the next tick.
        if (changed)
            repaintPending = true;
        else if (data.bp3TableChanged.exchange (false))
            repaintPending = true;
    }
    else if (repaintPending)
    {
        // Any other timer ID is the redraw timer.
        repaintPending = false;
        updatePath();
    }
}

bool ResoDispPanel::hasDrawnLatest() const { return ! repaintPending && ! data.bp3DispChanged && ! data.bp3TableChanged; }

void ResoDispPanel::resized()
{
    // Inner size inside a 1-pixel margin. Example: 200 × 50 gives d 198, f 48, drawingWidth 195, a
    // band box 72 wide at y 16.36 and 34.27 high, and a digit box 8.29 high at y 4.07.
    const float f = (float) juce::jmax (getHeight() - 2, 0), d = (float) juce::jmax (getWidth() - 2, 0);
    background.clear();
    background.addRoundedRectangle (1.0f, 1.0f, d, f, 2.0f);
    drawingWidth = juce::jmax (d - 3.0f, 0.0f);
    const float o = 0.32f * f;
    bandBox = { 0.0f, 1.0f + o, 1.5f * f, 1.05f * (f - o) };
    digitBox = { 0.0f, 1.0f + 0.2f * o, bandBox.getWidth(), 0.9f * (0.6f * o) };
    updatePath();
    updateBgPath();
}

void ResoDispPanel::enablementChanged()
{
    // Only the bands hide when the panel is disabled; the backdrop stays.
    bands.setVisible (isEnabled());
}
