/*
 * Describes the overdrive and distortion controls: drive, gain and mix knobs, a three-way
 * drive-type selector, and three bipolar band-gain number boxes marked as living in the box. The
 * boxed-rows base places the knobs and the selector. `layOutBox` places only the three band
 * captions and their boxes, in the order of `bands`.
 */
#include "panels/fx/FX_OdDistPnl.h"

#include "foundation/QoLayoutMath.h"

namespace
{
const QoSelectorButtons::Choice driveTypes[] {
    { "OverDrive", "Selects the drive type" },
    { "Distortion", "Selects the drive type" },
    { "Saturation", "Selects the drive type" },
};

// Each band gain is a bipolar number box defaulting to the middle 0.5, with dB text, wrapped by
// `inBox` so the base leaves it to `layOutBox`.
constexpr UnitControl bandGain (const char* key, const char* caption, const char* tooltip)
{
    return FX_BoxedRowsPanel::inBox (UnitControl::numbox (key, caption, tooltip, 0.5f, UnitValueText::gainDb (10.0)).drawnBipolar());
}

const UnitControl controls[] {
    UnitControl::knob ("c0", "Drive", "Sets the drive level", 0.0f, { UnitValueText::Rule::percentNumber }),
    UnitControl::knob ("d0", "Gain", "Sets the output gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("e0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    UnitControl::selector ("f0", driveTypes, 0.7f, 0.32f),
    bandGain ("j0", "Low", "Low gain"),
    bandGain ("k0", "Mid", "Mid gain"),
    bandGain ("l0", "High", "High gain"),
};

const auto odDist =
    FxPanelDescription { 0.78f, controls, FxPanelDescription::Layout::own, 0.88f, 0.65f, 0.72f }.withNumboxes (FxPanelDescription::Numboxes::grey);

// The order of this array is the left-to-right column order in `layOutBox`.
const char* const bands[] { "j0", "k0", "l0" };
} // namespace

const FxPanelDescription& FX_OdDistPnl::description() { return odDist; }

FX_OdDistPnl::FX_OdDistPnl (FxId id, FxDataHandler& data) : FX_BoxedRowsPanel (id, data, odDist, { 0.265f, 0.05f, 2, 0.45f, 0.07f, 0.02f, 1 }) {}

void FX_OdDistPnl::layOutBox (juce::Rectangle<int> boxArea)
{
    // Three columns, each a caption over its number box.
    const auto B = boxArea.getHeight();
    // Worked example for a 200 by 100 box: px = 10 and py = 15, so IW = 180 and IH = 70. Column C
    // = 59, with q = 5 and CW = 49. S = 43 and s = 6. x0 is X + 16, because 3 columns use 177 px
    // and the 3 left over are halved to 1. Columns start at X + 16, X + 75 and X + 134. Captions
    // are 27 px high; boxes start 33 px below y and are 37 px high.
    const auto px = truncMul (B, 0.1f), py = truncMul (B, 0.15f);
    const auto IW = juce::jmax (0, boxArea.getWidth() - 2 * px), IH = juce::jmax (0, B - 2 * py);
    const auto C = truncMul (IW, 0.328f);
    const auto q = truncMul (C, 0.1f);
    const auto CW = juce::jmax (0, C - 2 * q);
    const auto S = juce::jmin (IH, truncMul (IH, 0.62f));
    const auto s = juce::jmin (S, truncMul (S, 0.15f));
    const auto x0 = boxArea.getX() + px + q + (int) ((double) (IW - 3 * C) * 0.5);
    const auto y = boxArea.getY() + py;
    for (int i = 0; i < 3; ++i)
    {
        getCaption (bands[i])->setBounds (x0 + i * C, y, CW, IH - S);
        getControl (bands[i])->setBounds (x0 + i * C, y + IH - S + s, CW, S - s);
    }
}
