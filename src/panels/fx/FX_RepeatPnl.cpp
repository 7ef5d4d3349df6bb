/*
 * Describes the repeat panel's controls and lays out its body. The same class serves reverse,
 * whose constructor only passes a different trigger name and tooltip. `layOutBody` takes the
 * trigger band from the time-effect base. It splits the middle band into a sync and clock box on
 * the left and a filter box on the right, and puts four knobs in the bottom row. The division knob
 * "d0" shares the Duration slot.
 */
#include "panels/fx/FX_RepeatPnl.h"

#include "foundation/QoLayoutMath.h"

#include <cmath>

namespace
{
// Indexed 0..7 by the "d0" knob, whose range is sized from this array.
const char* const divisions[] { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1" };

juce::String recordingTimeText (double v) { return FX_TimeFxPanel::fastTimeText (v, 52.44736842105263); }

// x0.25 at 0, exactly x1.0 in the middle, x4 at 1, in hundredths cut towards zero.
juce::String speedText (double v)
{
    // Worked numbers for the formula: v = 0 gives 25 hundredths (x0.25), v = 0.25 gives 62, v =
    // 0.75 gives 250, and v = 1 gives 400 (x4).
    if (v == 0.5)
        return "x1.0";
    const auto hundredths = v > 0.5 ? std::floor (100.0 + 600.0 * (v - 0.5)) : std::floor (25.0 + 150.0 * v);
    return "x" + juce::String (hundredths * 0.01);
}

// 0..200 rounded down, so the default 0.5 shows 100.
juce::String volumeText (double v) { return juce::String (std::floor (200.0 * v)); }

constexpr auto timeTooltip = "Sets the recording time";
constexpr juce::uint32 stripCaptionBackground = 0xff222222, captionText = 0xffd0d0d0;

const UnitControl controls[] {
    UnitControl::toggle ("e0", "Reverse", "Activates the effect, records the input signal and playback it", false).withSlots (2),
    UnitControl::toggle ("f0", "sync", "BPM sync", false),
    UnitControl::clockType ("g0", 0.0f),
    UnitControl::numbox ("k0", "LP", "Sets the cutoff frequency of the lowpass filter", 1.0f,
                         UnitValueText::frequencyHz (5.9905150455249405, 3.9130225057612296))
        .withCaption (stripCaptionBackground, captionText, 0.75f)
        .withFontSize (0.7f),
    UnitControl::numbox ("l0", "HP", "Sets the cutoff frequency of the highpass filter", 0.0f,
                         UnitValueText::frequencyHz (5.519164017666326, 2.998229153752578))
        .withCaption (stripCaptionBackground, captionText, 0.75f)
        .withFontSize (0.7f),
    UnitControl::knob ("c0", "Duration", timeTooltip, 0.4f, UnitValueText::custom (recordingTimeText)),
    UnitControl::knob ("d0", "Time", timeTooltip, 2.0f, UnitValueText::division (divisions))
        .withRange (0.0, (double) std::size (divisions) - 1.0, 1.0)
        .withSlotsOf ("c")
        .withoutCaption(),
    UnitControl::knob ("h0", "Play Spd", "Sets the playback speed", 0.5f, UnitValueText::custom (speedText)).drawnBipolar().withCaption (0, 0, 0.65f),
    UnitControl::knob ("i0", "Volume", "Controls the output volume", 0.5f, UnitValueText::custom (volumeText)).withCaption (0, 0, 0.68f),
    UnitControl::knob ("j0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
};

// Controls initialise in table order.
const FxPanelDescription repeat { 0.85f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.7f, 0.55f };
} // namespace

const FxPanelDescription& FX_RepeatPnl::description() { return repeat; }

// Plain repeat passes the "repeat" trigger. Reverse, through the protected constructor, passes
// "reverse"; both use the same `repeat` description.
FX_RepeatPnl::FX_RepeatPnl (FxId id, FxDataHandler& data)
    : FX_RepeatPnl (id, data, { "repeat", "Activates the effect, records the input signal and playback it" })
{
}

FX_RepeatPnl::FX_RepeatPnl (FxId id, FxDataHandler& data, Trigger trigger) : FX_TimeFxPanel (id, data, repeat, trigger) {}

FX_ReversePnl::FX_ReversePnl (FxId id, FxDataHandler& data)
    : FX_RepeatPnl (id, data, { "reverse", "Activates the effect, records the input signal and playback it reversely" })
{
}

void FX_RepeatPnl::layOutBody (juce::Rectangle<int> inner)
{
    juce::Path boxes;
    // The base lays out the trigger band and adds its outlines to `boxes`. The two middle boxes
    // are then added, so one path holds them all.
    const auto bands = layOutTriggerBand (inner, 0.13f, boxes);
    const auto w = inner.getWidth();

    // Middle band: sync and clock type on the left, the two cut-offs on the right.
    const auto& middle = bands.middle;
    const auto M = middle.getHeight();
    const auto R2 = truncPart (w, 0.65f);
    const auto left = middle.withWidth (w - R2);
    const auto right = middle.withTrimmedLeft (w - R2 + truncPart (R2, 0.05f));
    boxes.addRoundedRectangle (left.toFloat(), 2.0f);
    boxes.addRoundedRectangle (right.toFloat(), 2.0f);
    // The path is set once, after all outlines are in it.
    boxPath.setPath (boxes);
    layOutSyncRow (left, 0.88f);

    auto filters = right.reduced (truncMul (right.getWidth(), 0.035f), juce::jmax (1, truncMul (M, 0.08f)));
    filters = filters.reduced (0, truncMul (filters.getHeight(), 0.18f));
    const auto bw = filters.getWidth();
    const auto gw = truncPart (bw, 0.47f);
    auto placeGroup = [this] (const char* key, juce::Rectangle<int> group)
    {
        const auto g = group.getWidth();
        const auto lw = truncPart (g, 0.3f);
        getCaption (key)->setBounds (group.removeFromLeft (lw));
        // The caption gap is 15% of the caption width, at least 1 px and at most what is left.
        // With a 100 px group: caption 30 px, gap 4 px, control 66 px.
        group.removeFromLeft (juce::jmin (g - lw, juce::jmax (1, (int) (lw * 0.15))));
        getControl (key)->setBounds (group);
    };
    placeGroup ("l0", filters.withWidth (gw));
    // The high-pass group is gw wide and flush right. Its left edge is bw minus the smaller of gw
    // and bw - gw, so it is never left of the low-pass group's right edge.
    placeGroup ("k0", filters.withTrimmedLeft (bw - juce::jmin (gw, bw - gw)));

    // The knob row: Duration (or its division), Play Spd, Volume, Mix.
    const auto& row = bands.knobRow;
    const auto k = truncPart (row.getHeight(), 0.99f), kc = truncPart (k, 0.28f);
    const auto cw = truncMul (w, 0.23f), cg = truncMul (w, 0.026f);
    // The four columns are centred. With w = 200: cw = 46 and cg = 5 use 199 px, so the offset
    // truncates to 0.
    auto x = inner.getX() + (int) ((w - 4 * cw - 3 * cg) * 0.5);
    for (const auto* key : { "c0", "h0", "i0", "j0" })
    {
        getCaption (key)->setBounds (x, row.getY(), cw, kc);
        getControl (key)->setBounds (x, row.getY() + kc, cw, k - kc);
        x += cw + cg;
    }
    // Runs after the loop has placed "c0", so "d0" copies Duration's final bounds and occupies the
    // same slot.
    getControl ("d0")->setBounds (getControl ("c0")->getBounds());
}
