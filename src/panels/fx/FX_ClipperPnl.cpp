/*
 * Describes the clipper's controls and draws the selected clip mode's transfer curve in the
 * display. Choosing a mode rebuilds the curve at once through the selector's callback, and layout
 * rebuilds it through the base.
 */
#include "panels/fx/FX_ClipperPnl.h"

#include <xmmintrin.h>

namespace
{
const QoSelectorButtons::Choice clipModes[] { { "1", "Hard" }, { "2", "Soft" }, { "3", "Cubic" }, { "4", "Sine" } };

const UnitControl controls[] {
    UnitControl::knob ("c0", "Drive", "Sets the drive level", 0.0f, UnitValueText::levelDb (12.0)),
    UnitControl::knob ("d0", "Gain", "Sets the output gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("e0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    FX_DisplayStripPanel::highPass ("f0"),
    FX_DisplayStripPanel::lowPass ("g0"),
    UnitControl::selector ("h0", clipModes, 0.85f, 0.245f),
};

const FxPanelDescription clipper { 0.85f, controls, FxPanelDescription::Layout::own, 0.82f, 0.61f };

constexpr int curvePoints = 1024;
} // namespace

const FxPanelDescription& FX_ClipperPnl::description() { return clipper; }

FX_ClipperPnl::FX_ClipperPnl (FxId id, FxDataHandler& data) : FX_CurveDisplayPanel (id, data, clipper, { 0.18f, 0.4f, 0.415f, 0.32f, 3 })
{
    // Without this selector no callback is set, and the curve only changes on layout.
    if (auto* selector = getSelector ("h0"))
        selector->onIndexChanged = [this] { createShapePath(); };
}

float FX_ClipperPnl::transfer (int mode, int j)
{
    // j in 0..1024 maps to d in -3..3: j = 0 gives -3, j = 512 gives 0, and j = 1024 would give 3.
    const auto d = ((float) j / (float) curvePoints - 0.5f) * 6.0f;
    switch (mode)
    {
        case 0: return juce::jlimit (-1.0f, 1.0f, d);
        case 1:
        {
            // The reciprocal square root estimate, refined by one Newton step.
            const auto x = 1.0f + d * d;
            // Soft mode computes d / sqrt(1 + d²). At d = 3 that is about 0.95, so the curve nears
            // ±1 but stays inside it.
            const auto r = _mm_cvtss_f32 (_mm_rsqrt_ss (_mm_set_ss (x)));
            return d * (r * (3.0f - x * r * r) * 0.5f);
        }
        case 2:
            // 341.3333 and 682.6667 are a third and two thirds of 1024, where d is -1 and 1.
            // Beyond them the cubic is held at ±2/3, the value d - d³/3 reaches at d = ±1.
            if ((float) j <= 341.3333f)
                return -2.0f / 3.0f;
            if ((float) j >= 682.6667f)
                return 2.0f / 3.0f;
            return d - 0.333333f * d * d * d;
        default: return juce::dsp::FastMathApproximations::sin (0.7853982f * d);
    }
}

juce::Path FX_ClipperPnl::makeCurve (juce::Rectangle<float> area) const
{
    const auto* selector = getSelector ("h0");
    // A stored mode beyond the buttons draws the last one.
    const auto mode = selector != nullptr ? juce::jlimit (0, selector->getNumButtons() - 1, selector->getCurrentIndex()) : 0;
    juce::Path path;
    for (int j = 0; j < curvePoints; ++j)
    {
        const auto d = ((float) j / (float) curvePoints - 0.5f) * 6.0f;
        // x runs past the area because d spans -3..3, and y is negated so positive output points
        // up. createShapePath fits the path into its box afterwards, so only the curve's shape
        // matters here.
        const juce::Point<float> point { area.getX() + d * area.getWidth(), -transfer (mode, j) * area.getHeight() };
        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}
