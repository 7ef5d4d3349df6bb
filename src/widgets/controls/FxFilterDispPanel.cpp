/*
 * Draws an effect filter's magnitude response from coefficients its unit publishes, plus a
 * draggable handle for the frequency and the second control. A slow switch timer checks whether
 * the panel is showing and enabled, and starts or stops two fast timers. The poll timer copies the
 * coefficients when the unit's valid flag is set and marks the curve dirty; the draw timer
 * rebuilds a dirty curve. Presses and drags store the position and post an async update, which
 * reports it through onHandleMoved.
 */
#include "widgets/controls/FxFilterDispPanel.h"

namespace
{
// Showing and enablement are rechecked every 600 ms, while polling and redrawing run every 55 ms,
// so a new set reaches the screen after one poll tick plus one draw tick.
constexpr int switchPollMs = 600;
constexpr int fastPollMs = 55;

// The curve's frequency axis: 20 Hz x 1100^x, 20 Hz to 22 kHz.
double frequencyAt (double x) { return std::exp (7.0030654587864625 * x + 2.995732273553991); }

// Magnitudes from -24 dB up; anything lower lies on one line below the visible area.
constexpr double floorMagnitude = 0.063096;
constexpr double topMagnitude = 23.9;

// Grid lines in 256ths of the inner width: 25 Hz, 40 to 90 Hz, 200 to 900 Hz, 2 to 9 kHz.
constexpr float fineLines[] { 0.027297f, 18.013f,   26.565f,   33.553f,  39.461f,   44.579f,   49.093f,   79.696f,   95.2356f, 106.2613f, 114.8134f, 121.801f,
                              127.7089f, 132.8266f, 137.3407f, 167.944f, 183.4837f, 194.5094f, 203.0615f, 210.0491f, 215.957f, 221.0747f, 225.5888f };
// 100 Hz, 1 kHz and 10 kHz, as shares of the inner width.
constexpr float boldLines[] { 0.20755371f, 0.5522684f, 0.8969809f };
} // namespace

// The kind is clamped to 0 .. 2, so coefsOfKind and flagOfKind always have a filter to return; the
// 96 curve frequencies are computed once here. The drawables let clicks through to the panel, and
// the order they are added in sets their stacking, with the handle on top.
FxFilterDispPanel::FxFilterDispPanel (int kindOfFilter, FxDataHandler& data)
    : kind (juce::jlimit ((int) biquad, (int) filterDelay, kindOfFilter)), fxData (data), responseColour (colorTheme->filterAccentColor.brighter (1.9f))
{
    for (int j = 0; j < numPoints; ++j)
        frequencies[(size_t) j] = frequencyAt ((double) j / (double) (numPoints - 1));

    zeroLine.setFill (juce::Colour (0xff555555));
    response.setFill (responseColour);
    handle.setFill (handleColour);
    for (auto* d : { &zeroLine, &frame, &fineGrid, &boldGrid, &frameOutline, &response, &handle })
    {
        d->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (d);
    }
    startTimer (switchTimer, switchPollMs);
}

FxFilterDispPanel::~FxFilterDispPanel()
{
    // The pending async update and all three timers are stopped before the members they use are
    // destroyed.
    cancelPendingUpdate();
    for (int id : { pollTimer, drawTimer, switchTimer })
        stopTimer (id);
}

const FxDisplayCoefs* FxFilterDispPanel::coefsOfKind() const
{
    switch (kind)
    {
        case biquad: return &fxData.biquadData.displayCoefs;
        case ladder: return &fxData.ladderData.displayCoefs;
        default: return &fxData.filterDlData.displayCoefs;
    }
}

std::atomic<bool>* FxFilterDispPanel::flagOfKind() const
{
    switch (kind)
    {
        case biquad: return &fxData.biquadData.displayCoefsValid;
        case ladder: return &fxData.ladderData.displayCoefsValid;
        default: return &fxData.filterDlData.displayCoefsValid;
    }
}

juce::Point<float> FxFilterDispPanel::handleValues() const
{
    constexpr int firstGainType = 4; // "LO", "BELL", "HI" take gain as their second control
    float u = 0.0f, second = 0.0f;
    switch (kind)
    {
        case biquad:
            u = fxData.biquadData.cutoff.value;
            second = fxData.biquadData.type.load() >= firstGainType ? fxData.biquadData.gain.value.load() : fxData.biquadData.q.value.load();
            break;
        case ladder:
            u = fxData.ladderData.cutoff.value;
            second = fxData.ladderData.resonance.value;
            break;
        default:
            u = fxData.filterDlData.freq.value;
            second = fxData.filterDlData.width.value;
            break;
    }
    // A non-finite value puts the handle at 0. The second value is flipped because screen y grows
    // downward, so 1 sits at the top.
    const auto unit = [] (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f; };
    return { unit (u), 1.0f - unit (second) };
}

float FxFilterDispPanel::heightFraction (int kind, double magnitude)
{
    const bool delay = kind == filterDelay;
    const double base = delay ? 0.925 : 0.941668;
    const double span = delay ? 0.75 : 0.58332;
    const double m = std::isnan (magnitude) ? 0.0 : juce::jmin (magnitude, topMagnitude);
    // NaN counts as zero and lands on the base line, which times 1.2 lies below the inner area.
    if (m < floorMagnitude || m <= 0.0)
        return (float) base;
    // At 0 dB a = 1.0, so a filter sits at 1 - 0.58332 = 0.41668, which times 1.2 is half the
    // inner height, on the zero line. The 1.69 cap is reached near 18.4 dB, so louder peaks share
    // the top line.
    const double a = (juce::jmax (20.0 * std::log10 (m), -24.0) + 24.0) * 0.0375 + 0.1;
    return (float) (1.0 - juce::jmin (a, 1.69) * span);
}

void FxFilterDispPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void FxFilterDispPanel::resized()
{
    const auto b = getLocalBounds().toFloat();
    juce::Path line;
    if (kind != filterDelay)
        line.addRectangle (b.getX(), b.getY() - 0.5f + b.getHeight() * 0.5f, b.getWidth(), 1.0f);
    zeroLine.setPath (line);
    // Panels under 40 px get a 1 px line; taller ones get 2.5% of the height, capped at 2 (a 60 px
    // panel gives 1.5).
    thickness = b.getHeight() < 40.0f ? 1.0f : juce::jmin (2.0f, 0.025f * b.getHeight());
    // The handle is a square 15% of the height; drawHandle moves it and mouseMove tests hovering
    // against it.
    handleArea = { 0.0f, 0.0f, 0.15f * b.getHeight(), 0.15f * b.getHeight() };
    dirty = true;
}

void FxFilterDispPanel::enablementChanged()
{
    response.setVisible (isEnabled());
    handle.setVisible (isEnabled());
    followShowing();
}

void FxFilterDispPanel::followShowing()
{
    // Timers that are already running are left alone, so the switch timer's repeated calls do not
    // reset their phase.
    if (isShowing() && isEnabled())
    {
        for (int id : { pollTimer, drawTimer })
            if (! isTimerRunning (id))
                startTimer (id, fastPollMs);
        return;
    }
    stopTimer (pollTimer);
    stopTimer (drawTimer);
}

void FxFilterDispPanel::timerCallback (int timerId)
{
    if (timerId == switchTimer)
        followShowing();
    else if (timerId == pollTimer)
        poll();
    else if (dirty)
    {
        dirty = false;
        rebuildCurve();
    }
}

void FxFilterDispPanel::poll()
{
    // The flag belongs to the unit; the display only reads it.
    if (! flagOfKind()->load())
        return;
    const auto& source = *coefsOfKind();
    for (size_t i = 0; i < coefs.size(); ++i)
        coefs[i] = source[i].load();
    dirty = true;
}

bool FxFilterDispPanel::responseOf (const std::array<float, 6>& set)
{
    const auto finite = [] (auto x) { return std::isfinite (x); };
    // juce's Coefficients constructor divides by a0 (set[3]), so a zero or subnormal a0 is refused
    // before it runs.
    if (! std::isnormal (set[3]) || ! std::all_of (set.begin(), set.end(), finite))
        return false;
    const juce::dsp::IIR::Coefficients<float> filter (set[0], set[1], set[2], set[3], set[4], set[5]);
    // Magnitudes are computed at displayRate, not at the unit's sample rate, and are left in the
    // member array for rebuildCurve.
    filter.getMagnitudeForFrequencyArray (frequencies.data(), magnitudes.data(), (size_t) numPoints, displayRate);
    return std::all_of (magnitudes.begin(), magnitudes.end(), finite);
}

void FxFilterDispPanel::rebuildCurve()
{
    const auto b = getLocalBounds().toFloat();
    const float innerWidth = juce::jmax (b.getWidth() - 2.0f, 0.0f);
    const float innerHeight = juce::jmax (b.getHeight() - 2.0f, 0.0f);

    // A filter the unit has not described yet, or a damaged set, keeps the last curve
    // (drawn again at the current size).
    if (responseOf (coefs))
        drawnCoefs = coefs;
    else if (! responseOf (drawnCoefs))
    {
        // Neither set makes a curve, so the old response path stays and only the handle is moved.
        drawHandle();
        return;
    }

    // magnitudes now hold the set that passed, because a failed check on coefs is followed by a
    // fresh run on drawnCoefs.
    curve.clear();
    for (int j = 0; j < numPoints; ++j)
    {
        const float x = innerWidth * (float) j / (float) (numPoints - 1);
        const float y = heightFraction (kind, magnitudes[(size_t) j]) * 1.2f * innerHeight;
        if (j == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }
    juce::Path outline;
    // The curve is stroked into an outline so that the DrawablePath's fill draws it as a line of
    // the current thickness.
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, curve);
    response.setPath (outline);
    drawHandle();
}

void FxFilterDispPanel::drawHandle()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto uv = handleValues();
    const float hw = handleArea.getWidth(), hh = handleArea.getHeight();
    // The handle is centred on the normalised values and then kept inside the panel: (0.5, 0.2) on
    // a 200 x 100 panel puts a 15 px disc around (100, 20).
    handleArea.setPosition (uv.x * w - hw * 0.5f, uv.y * h - hh * 0.5f);

    const float ew = juce::jmin (w, hw), eh = juce::jmin (h, hh);
    const float ex = juce::jlimit (0.0f, juce::jmax (w - ew, 0.0f), handleArea.getX());
    const float ey = juce::jlimit (0.0f, juce::jmax (h - eh, 0.0f), handleArea.getY());
    juce::Path disc;
    disc.addEllipse (ex, ey, ew, eh);
    // The handle is a filled disc while pressed or hovered, otherwise a ring of the line
    // thickness.
    if (! isMouseButtonDown() && ! hovering)
    {
        juce::Path ring;
        juce::PathStrokeType (thickness).createStrokedPath (ring, disc);
        disc = ring;
    }
    handle.setPath (disc);
}

void FxFilterDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const bool over = handleArea.contains (e.position);
    if (over != hovering)
    {
        hovering = over;
        drawHandle();
    }
}

void FxFilterDispPanel::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    drawHandle();
}

void FxFilterDispPanel::mouseDown (const juce::MouseEvent& e)
{
    dragPos = e.getPosition();
    // The async update collapses several drags between message-loop turns into one report with the
    // latest position.
    triggerAsyncUpdate();
}

void FxFilterDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    dragPos = e.getPosition();
    triggerAsyncUpdate();
}

void FxFilterDispPanel::mouseUp (const juce::MouseEvent&) { drawHandle(); }

void FxFilterDispPanel::handleAsyncUpdate()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f || onHandleMoved == nullptr)
        return;
    // Both values are clamped to 0 .. 1 and y is flipped: on a height of 100, y = 25 reports 0.75.
    onHandleMoved (juce::jlimit (0.0f, 1.0f, (float) dragPos.x / w), 1.0f - juce::jlimit (0.0f, 1.0f, (float) dragPos.y / h));
}

// The colour mode is not used. The frame and grid follow the bounds at call time, and resized does
// not rebuild them.
void FxFilterDispPanel::setColorMode (int)
{
    const auto b = getLocalBounds().toFloat();
    const float x = b.getX() + 1.0f, y = b.getY() + 1.0f;
    const float w = juce::jmax (b.getWidth() - 2.0f, 0.0f), h = juce::jmax (b.getHeight() - 2.0f, 0.0f);

    juce::Path box;
    box.addRoundedRectangle (x, y, w, h, 4.0f);
    frame.setPath (box);
    juce::Path boxOutline;
    juce::PathStrokeType (0.5f).createStrokedPath (boxOutline, box);
    frameOutline.setPath (boxOutline);

    const auto lineAcross = [&] (juce::Path& p, float at, float thick) { p.addRectangle (x, at - thick * 0.5f, w, thick); };
    const auto lineDown = [&] (juce::Path& p, float at, float thick) { p.addRectangle (at - thick * 0.5f, y, thick, h); };

    juce::Path fine;
    for (int k = 1; k <= 7; ++k)
        if (k != 4)
            lineAcross (fine, y + (float) k * h / 8.0f, 0.4f);
    for (float position : fineLines)
        lineDown (fine, x + w / 256.0f * position, 0.3f);
    fineGrid.setPath (fine);

    juce::Path bold;
    for (float share : boldLines)
        lineDown (bold, x + share * w, 0.6f);
    lineAcross (bold, y + h * 0.5f, 0.65f);
    boldGrid.setPath (bold);
    repaint();
}
