/*
 * Describes the pulse-modulation controls: five knobs, a rectifier selector that survives
 * re-initialising, and high-pass and low-pass number boxes marked as living in the box. The
 * boxed-rows base places the knobs and selector. `layOutBox` splits the box into a left and a
 * right half, each with a caption beside its number box.
 */
#include "panels/fx/FX_PulseModPnl.h"

#include "foundation/QoLayoutMath.h"

namespace
{
// The first choice, "----", selects no rectifier type label.
const QoSelectorButtons::Choice rectifiers[] {
    { "----", "Selects the type of the input signal rectifier" },
    { "Half Rect", "Selects the type of the input signal rectifier" },
    { "Full Rect", "Selects the type of the input signal rectifier" },
};

// Shared by the PW, Train and Amp knobs.
constexpr UnitValueText percentNumber { UnitValueText::Rule::percentNumber };

// exp (a v + b) Hz: 20.05 Hz to 1001 Hz, and 800.05 Hz to 20001 Hz.
constexpr auto highPassText = UnitValueText::frequencyHz (3.9105256255626424, 2.998229153752578);
constexpr auto lowPassText = UnitValueText::frequencyHz (3.218863325571287, 6.6846742257148835);

const UnitControl controls[] {
    UnitControl::knob ("c0", "PW", "Sets the pulse width", 0.5f, percentNumber),
    UnitControl::knob ("d0", "Train", "Controls the pulse train", 0.5f, percentNumber),
    UnitControl::knob ("e0", "Amp", "Adjusts the amp level", 0.8f, percentNumber),
    UnitControl::knob ("f0", "Gain", "Sets the output gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("g0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    // Re-initialising the unit keeps its rectifier.
    UnitControl::selector ("i0", rectifiers, 0.7f, 0.32f).keptByInitialize(),
    FX_BoxedRowsPanel::inBox (UnitControl::numbox ("j0", "HP", "Sets the cutoff frequency of the highpass filter", 0.1033f, highPassText)),
    FX_BoxedRowsPanel::inBox (UnitControl::numbox ("k0", "LP", "Sets the cutoff frequency of the lowpass filter", 0.96731f, lowPassText)),
};

const auto pulseMod =
    FxPanelDescription { 0.75f, controls, FxPanelDescription::Layout::own, 0.9f, 0.65f, 0.72f }.withNumboxes (FxPanelDescription::Numboxes::grey);
} // namespace

const FxPanelDescription& FX_PulseModPnl::description() { return pulseMod; }

FX_PulseModPnl::FX_PulseModPnl (FxId id, FxDataHandler& data) : FX_BoxedRowsPanel (id, data, pulseMod, { 0.24f, 0.14f, 3, 0.299f, 0.04f, 0.05f, 0 }) {}

void FX_PulseModPnl::layOutBox (juce::Rectangle<int> boxArea)
{
    // High-pass in the left half, low-pass in the right, each caption left of its box.
    const auto B = boxArea.getHeight();
    // Worked example for a 200 by 40 box: p = 6, IW = 188, IH = 28, HW = 86, vp = 5, so each row
    // sits at Y + 11 and is 18 px high. Each half splits into a 25 px caption, a 1 px gap and a 60
    // px box. The high-pass half starts at X + 6 and the low-pass half at X + 108, which leaves 16
    // px between them.
    const auto p = truncMul (B, 0.15f);
    const auto X1 = boxArea.getX() + p;
    const auto IW = juce::jmax (0, boxArea.getWidth() - 2 * p), IH = juce::jmax (0, B - 2 * p);
    const auto HW = juce::jmin (IW, truncMul (IW, 0.46f));
    const auto vp = truncMul (IH, 0.18f);
    const auto RY = boxArea.getY() + p + vp, RH = juce::jmax (0, IH - 2 * vp);
    const auto U = juce::jmax (0, HW);
    const auto cw = juce::jmin (U, truncMul (U, 0.3f));
    // The gap is 1 px but never more than the width left after the caption, so a zero remainder
    // gives a zero-width box rather than a negative one.
    const auto r = U - cw, g = juce::jmin (r, 1);
    auto half = [&] (const char* key, int x)
    {
        getCaption (key)->setBounds (x, RY, cw, RH);
        getControl (key)->setBounds (x + cw + g, RY, r - g, RH);
    };
    half ("j0", X1);
    // The right half is flush with the inner right edge: its start is X1 + IW - HW.
    half ("k0", X1 + IW - HW);
}
