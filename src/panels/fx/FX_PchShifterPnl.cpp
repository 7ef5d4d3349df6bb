/*
 * Describes the pitch shifter's four knobs with custom value texts and lays them out in two rows
 * of two, under a band drawn in the display background colour and kept behind the knobs.
 */
#include "panels/fx/FX_PchShifterPnl.h"

#include "foundation/QoLayoutMath.h"

namespace
{
// The knob's range is -12 to 12 in steps of 1, so the text is whole semitones: 3 shows "+3 st", -2
// shows "-2 st", and 0 shows no sign.
juce::String tuneText (double v) { return (v > 0.0 ? "+" : "") + juce::String (juce::roundToInt (v)) + " st"; }
// Cents are 100 (v - 0.5) rounded down: -50 at 0, 0 at the middle, +50 at 1. Only values above the
// middle get a plus sign.
juce::String fineText (double v) { return (v > 0.5 ? "+" : "") + juce::String (std::floor (100.0 * (v - 0.5))) + " ct"; }
// 145 v + 5 ms rounded: 5 ms at 0, 150 ms at 1, and 77.5 gives 78 ms at the default 0.5.
juce::String grainText (double v) { return juce::String (juce::roundToInt (145.0 * v + 5.0)) + " ms"; }

const UnitControl controls[] {
    UnitControl::knob ("c0", "Tune", "Sets the pitch shift in semitones", 0.0f, UnitValueText::custom (tuneText)).withRange (-12.0, 12.0, 1.0).drawnBipolar(),
    UnitControl::knob ("d0", "Fine", "Sets the pitch shift in cents", 0.5f, UnitValueText::custom (fineText)).drawnBipolar(),
    UnitControl::knob ("e0", "Grain Size", "Sets the grain size", 0.5f, UnitValueText::custom (grainText)).withCaption (0, 0, 0.75f),
    UnitControl::knob ("f0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
};

const FxPanelDescription pitchShifter { 0.7f, controls, FxPanelDescription::Layout::own, 0.9f };
} // namespace

const FxPanelDescription& FX_PchShifterPnl::description() { return pitchShifter; }

FX_PchShifterPnl::FX_PchShifterPnl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, pitchShifter), band (colorTheme->displayBgColor)
{
    addAndMakeVisible (band);
    band.toBack();
}

void FX_PchShifterPnl::layOutBody (juce::Rectangle<int> inner)
{
    auto A = inner;
    const auto header = removeBand (A, 0.24f, 0.14f);
    band.place (header);
    // The gap under the band is 8% of its height, clamped to 1..12 px: a 50 px band gives 4 px,
    // and a 200 px band gives 12 px rather than 16.
    A.removeFromTop (juce::jlimit (1, 12, truncMul (header.getHeight(), 0.08f)));
    // Knobs fill the rows in the listed order: Tune and Fine on the first row, Grain Size and Mix
    // on the second.
    layOutKnobsInRows (A, { 2, 0.47f, 0.07f }, { "c0", "d0", "e0", "f0" });
}
