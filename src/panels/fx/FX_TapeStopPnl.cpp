/*
 * Lays out the tape stop's controls as a table for the shared builder and arranges its body. At
 * the top is the trigger band with its slot boxes. Below it a rounded box holds sync and the clock
 * type, and the time knobs sit under that. The free knob "c0" and the division knob "d0" get the
 * same bounds and share one caption, because they take one place.
 */
#include "panels/fx/FX_TapeStopPnl.h"

#include "foundation/QoLayoutMath.h"

namespace
{
const char* const divisions[] { "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1" };

// Free stop time as whole milliseconds: v 0 gives exp 0 = 1, so (1 - 1) · 210.5 + 5 floors to 5
// ms, and higher values grow exponentially from there.
juce::String stopTimeText (double v) { return FX_TimeFxPanel::fastTimeText (v, 210.5); }

constexpr auto timeTooltip = "Sets the amout of time until tape reel stops";

const UnitControl controls[] {
    // "d0" below holds an index into divisions, 0 to 6 in steps of 1, so its default 4.0 shows as
    // "1/4"; it has no caption and takes the slots of "c".
    UnitControl::toggle ("e0", "Pause", "Activates the effect", false).withSlots (2),
    UnitControl::toggle ("f0", "sync", "BPM sync", false),
    UnitControl::clockType ("g0", 0.0f),
    UnitControl::knob ("c0", "Time", timeTooltip, 0.5f, UnitValueText::custom (stopTimeText)),
    UnitControl::knob ("d0", "Time", timeTooltip, 4.0f, UnitValueText::division (divisions))
        .withRange (0.0, (double) std::size (divisions) - 1.0, 1.0)
        .withSlotsOf ("c")
        .withoutCaption(),
};

const FxPanelDescription tapeStop { 0.77f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.9f, 0.55f };
} // namespace

const FxPanelDescription& FX_TapeStopPnl::description() { return tapeStop; }

FX_TapeStopPnl::FX_TapeStopPnl (FxId id, FxDataHandler& data) : FX_TimeFxPanel (id, data, tapeStop, { "pause", "Activates the effect" }) {}

void FX_TapeStopPnl::layOutBody (juce::Rectangle<int> inner)
{
    juce::Path boxes;
    // The trigger's slot boxes take 0.28 of the width; the middle band gets its own rounded box in
    // the same path.
    const auto bands = layOutTriggerBand (inner, 0.28f, boxes);
    const auto w = inner.getWidth();
    boxes.addRoundedRectangle (bands.middle.toFloat(), 2.0f);
    boxPath.setPath (boxes);
    layOutSyncRow (bands.middle, 0.83f);

    const auto row = bands.knobRow.reduced (truncMul (w, 0.03f), 0);
    const auto k = truncPart (row.getHeight(), 0.99f), kc = truncPart (k, 0.28f);
    // Only c0's caption is placed: d0 has none, so this caption sits over whichever knob is in the
    // row.
    getCaption ("c0")->setBounds (row.getX(), row.getY(), row.getWidth(), kc - truncGap (kc, 0.1f));
    for (const auto* key : { "c0", "d0" })
        getControl (key)->setBounds (row.getX(), row.getY() + kc, row.getWidth(), k - kc);
}
