/*
 * Sets up the gate on the dynamics base. The table gives threshold and ratio knobs and attack and
 * release number boxes, and the constructor passes the gate curve shape and the gate's meter data.
 * layOutBody splits the inner area into a left knob column and a right column of two stacked
 * boxes, then hands both boxes and the knob column's inset to the base.
 */
#include "panels/fx/FX_GatePnl.h"

#include "data/FxDataHandler.h"
#include "foundation/QoLayoutMath.h"

namespace
{
constexpr juce::uint32 timesCaptionBackground = 0xff222222, captionText = 0xffd0d0d0;

const UnitControl controls[] {
    UnitControl::knob ("c0", "Thresh", "Sets the threshold level", 0.5f, UnitValueText::hundredths (1.0, 6000.0, -6000.0, " dB")),
    // At the very top the gate shuts fully.
    UnitControl::knob ("d0", "Ratio", "Sets the ratio", 0.5f, UnitValueText::curveTable (9.01, 1.0, "  :  1", "Inf")),
    UnitControl::numbox ("e0", "Attack", "Sets the attack time", 0.03f, FX_DynamicsPanel::attackText)
        .withCaption (timesCaptionBackground, captionText, 0.8f)
        .withFontSize (0.67f),
    UnitControl::numbox ("f0", "Release", "Sets the release time", 0.5f, FX_DynamicsPanel::releaseText)
        .withCaption (timesCaptionBackground, captionText, 0.8f)
        .withFontSize (0.67f),
};

const FxPanelDescription gate { 0.85f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.86f, 0.62f };
} // namespace

const FxPanelDescription& FX_GatePnl::description() { return gate; }

FX_GatePnl::FX_GatePnl (FxId id, FxDataHandler& data)
    : FX_DynamicsPanel (id, data, gate, DynamicsDispPanel::Shape::gate, { data.gateData.meterLevels, data.gateData.meterLock, data.gateData.meterValue }, "e0",
                        "f0")
{
}

FX_GatePnl::~FX_GatePnl() = default;

void FX_GatePnl::layOutBody (juce::Rectangle<int>)
{
    const auto inner = innerArea();
    const auto W = inner.getWidth(), H = inner.getHeight();
    // The right column takes 68.5% of the width and L is what is left. Example: W = 200 gives R =
    // 137, L = 63, a box width of 137 - 5 = 132 and k = 6, so the knobs are 63 - 12 = 51 wide.
    const auto R = truncMul (W, 0.685f), xr = inner.getRight() - R, L = W - R;
    const auto boxWidth = R - juce::jmin (truncMul (L, 0.09f), R);
    const auto lowerHeight = truncMul (H, 0.31f), upperHeight = H - lowerHeight;
    // v pads the upper box above and below; jmax keeps its height from going negative on very
    // short panels.
    const auto v = truncMul (upperHeight, 0.031f);
    // k, at least 2 px, insets the knob column on both sides and also goes to placeBoxes.
    const auto k = juce::jmax (2, truncMul (L, 0.11f));
    placeBoxes ({ xr, inner.getY() + v, boxWidth, juce::jmax (0, upperHeight - 2 * v) },
                { xr, inner.getBottom() - lowerHeight, boxWidth, lowerHeight - truncMul (lowerHeight, 0.07f) }, k);

    const auto cells = knobCells (H, inner.getY());
    const auto width = juce::jmax (L - 2 * k, 0);
    placeKnob ("c0", inner.getX() + k, cells.firstTop, width, cells);
    placeKnob ("d0", inner.getX() + k, cells.secondTop, width, cells);
}
