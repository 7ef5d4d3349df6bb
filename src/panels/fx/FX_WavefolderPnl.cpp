/*
 * Draws the wave folder's transfer as a sine passed through a 128-point table of the folding
 * function, at the drive the unit publishes. The watch timer, started in the constructor, runs the
 * 60 ms poll timer only while the panel is showing, enabled and not minimised, and stops it
 * otherwise. Each poll compares the published drive with the shown one and rebuilds the shape only
 * when they differ. prepareParams seeds the shown drive, so the first shape matches the unit
 * before any poll.
 */
#include "panels/fx/FX_WavefolderPnl.h"

#include "data/FxDataHandler.h"

namespace
{
const UnitControl controls[] {
    UnitControl::knob ("c0", "Drive", "Sets the drive level", 0.0f, { UnitValueText::Rule::percentFloor }),
    UnitControl::knob ("d0", "Gain", "Sets the output gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("e0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    FX_DisplayStripPanel::highPass ("f0"),
    FX_DisplayStripPanel::lowPass ("g0"),
};

const FxPanelDescription wavefolder { 0.8f, controls, FxPanelDescription::Layout::own, 0.82f, 0.61f };

constexpr int curvePoints = 128, foldTablePoints = 128;

// sgn (a) 2 |a/2 - round (a/2)|: a up to 1, then a triangle of period 2 between 0 and 1.
float foldOf (float a)
{
    const auto half = a * 0.5f;
    // Rounds half to a whole number by truncating its magnitude plus just under a half. Beyond the
    // guard the value is taken as its own rounding, so the fold returns 0. Traces: a = 0.6 gives
    // 0.6; a = 1.4 gives 2 * |0.7 - 1| = 0.6; a = 2 gives 0; a = -0.6 gives -0.6.
    const auto rounded = std::abs (half) < 8388608.0f ? std::copysign (std::trunc (std::abs (half) + 0.49999997f), half) : half;
    const auto sign = (float) ((a > 0.0f) - (a < 0.0f));
    return sign * 2.0f * std::abs (half - rounded);
}
} // namespace

const FxPanelDescription& FX_WavefolderPnl::description() { return wavefolder; }

FX_WavefolderPnl::FX_WavefolderPnl (FxId id, FxDataHandler& data) : FX_CurveDisplayPanel (id, data, wavefolder, { 0.0f, 0.4f, 0.415f, 0.32f, 3 })
{
    // processSample clamps inputs outside -8.1 .. 8.1 to the ends of the table.
    foldTable.initialise (foldOf, -8.1f, 8.1f, foldTablePoints);
    startTimer (watchTimer, watchMs);
}

FX_WavefolderPnl::~FX_WavefolderPnl()
{
    stopTimer (pollTimer);
    stopTimer (watchTimer);
}

void FX_WavefolderPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    FX_CurveDisplayPanel::prepareParams (rackTree, attacher);
    shownDispDrive = publishedDrive();
    createShapePath();
}

void FX_WavefolderPnl::writeOwnDefaults (const std::function<void (const juce::String&, double)>& write)
{
    // "h0" belongs to the unit but to no control here: it is reset after the filters.
    wavefolder.controls.forEachDefault (
        [&write] (const juce::String& key, double value)
        {
            write (key, value);
            if (key == "g0")
                write ("h0", 0.0);
        });
}

float FX_WavefolderPnl::publishedDrive() const
{
    // Any finite drive folds the sine beyond the table; held here, the drive factor
    // cannot overflow into an infinity whose product with a zero sine is NaN.
    constexpr auto limit = 1.0e30f;
    const auto drive = fxData.wavefolderData.displayDrive.load();
    return std::isfinite (drive) ? juce::jlimit (-limit, limit, drive) : 0.0f;
}

void FX_WavefolderPnl::timerCallback (int timerId)
{
    if (timerId == watchTimer)
    {
        if (isShowing() && isEnabled() && ! isMinimised())
        {
            if (! isTimerRunning (pollTimer))
                startTimer (pollTimer, pollMs);
        }
        else
            stopTimer (pollTimer);
        return;
    }
    if (timerId != pollTimer)
        return;
    const auto drive = publishedDrive();
    if (drive != shownDispDrive)
    {
        shownDispDrive = drive;
        createShapePath();
    }
}

juce::Path FX_WavefolderPnl::makeCurve (juce::Rectangle<float> area) const
{
    // Drive 0 gives k = 0.9, a sine that never reaches the fold; drive 1 gives k = 8, folded
    // several times within the table's range.
    const auto k = 7.1f * shownDispDrive + 0.9f;
    juce::Path path;
    auto t = 0.0f;
    for (int i = 0; i < curvePoints; ++i)
    {
        // t steps by about 1/127, so the 128 points run u from -3 to 3.
        const auto u = (t - 0.5f) * 6.0f;
        const auto a = -(juce::dsp::FastMathApproximations::sin (u) * k);
        const juce::Point<float> point { u * area.getWidth() + area.getX(), foldTable.processSample (a) * area.getHeight() };
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
        t += 0.007874016f;
    }
    return path;
}
