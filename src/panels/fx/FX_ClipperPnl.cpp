#include "panels/fx/FX_ClipperPnl.h"

#include <xmmintrin.h>

namespace
{
const QoSelectorButtons::Choice clipModes[] { { "1", "Hard" }, { "2", "Soft" }, { "3", "Cubic" }, { "4", "Sine" } };

constexpr juce::uint32 stripCaptionBackground = 0xff222222, captionText = 0xffd0d0d0;

const UnitControl controls[] {
    UnitControl::knob ("c0", "Drive", "Sets the drive level", 0.0f, UnitValueText::levelDb (12.0)),
    UnitControl::knob ("d0", "Gain", "Sets the output gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("e0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    UnitControl::numbox ("f0", "HP", "Sets the cutoff frequency of the highpass filter", 0.0f, UnitValueText::highPassCut (20.0, 1500.1))
        .withCaption (stripCaptionBackground, captionText, 0.88f)
        .withFontSize (0.81f),
    UnitControl::numbox ("g0", "LP", "Sets the cutoff frequency of the lowpass filter", 1.0f, UnitValueText::lowPassCut (100.1, 21000.0))
        .withCaption (stripCaptionBackground, captionText, 0.88f)
        .withFontSize (0.81f),
    UnitControl::selector ("h0", clipModes, 0.85f, 0.245f),
};

const FxPanelDescription clipper { 0.85f, controls, FxPanelDescription::Layout::own, 0.82f, 0.61f };

constexpr int curvePoints = 1024;

// A fraction of a size, in single precision, truncated and never above the size.
int part (int size, float fraction) { return juce::jmin (size, (int) ((float) size * fraction)); }
} // namespace

const FxPanelDescription& FX_ClipperPnl::description() { return clipper; }

FX_ClipperPnl::FX_ClipperPnl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, clipper)
{
    background.setFill (colorTheme->displayBgColor);
    grid.setFill (juce::Colour (0xff606060));
    curve.setFill (juce::Colour (0xffc0c0c0));
    // The display lies under every control: the strip's boxes hold the HP and LP controls.
    for (auto* path : { &curve, &grid, &background })
    {
        addAndMakeVisible (*path);
        path->setInterceptsMouseClicks (false, false);
        path->toBack();
    }
    if (auto* selector = getSelector ("h0"))
        selector->onIndexChanged = [this] { createShapePath(); };
}

FX_ClipperPnl::~FX_ClipperPnl() = default;

void FX_ClipperPnl::enablementChanged() { curve.setVisible (isEnabled()); }

void FX_ClipperPnl::powerChanged (bool on) { curve.setVisible (on); }

void FX_ClipperPnl::layOutBody (juce::Rectangle<int> inner)
{
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    const auto T = part (H, 0.43f);
    auto R = H - T;
    const auto D = T - juce::jmin (T, juce::jlimit (1, 8, (int) (0.04f * (float) T)));
    const auto C = part (W, 0.18f);
    if (auto* selector = getSelector ("h0"))
        selector->setBounds (X, Y, C - part (C, 0.15f), D);

    juce::Path box;
    box.addRoundedRectangle ((float) (X + C), (float) Y, (float) (W - C), (float) D, 2.0f);
    display = { (float) (X + C + 1), (float) (Y + 1), (float) juce::jmax (W - C - 2, 0), (float) juce::jmax (D - 2, 0) };

    const auto S = juce::jmin (R, (int) (0.4f * (float) D));
    R -= S;
    const auto G = juce::jmin (R, (int) (0.25f * (float) S));
    R -= G;
    box.addRoundedRectangle ((float) X, (float) (Y + T), (float) W, (float) S, 2.0f);
    background.setPath (box);

    juce::Path cross;
    cross.addRectangle ((float) (X + C), (float) Y + (float) D / 2.0f - 0.5f, (float) (W - C), 1.0f);
    cross.addRectangle ((float) (X + C) + (float) (W - C) / 2.0f - 0.25f, (float) Y, 0.5f, (float) D);
    grid.setPath (cross);

    // The filter strip: HP on the left, LP on the right, each caption before its box.
    const auto p = juce::jmax ((int) (0.2f * (float) S), 1);
    const auto y = Y + T + p, h = juce::jmax (S - 2 * p, 0);
    const auto s = (int) (0.025f * (float) W);
    const auto I = juce::jmax (W - 2 * s, 0);
    const auto L = part (I, 0.415f);
    const auto Q = juce::jmin (L, I - L);
    auto placePair = [this, y, h] (const char* key, int x, int width)
    {
        const auto a = part (width, 0.35f);
        const auto e = part (a, 0.2f);
        getCaption (key)->setBounds (x, y, a - e, h);
        getControl (key)->setBounds (x + a, y, width - a, h);
    };
    placePair ("f0", X + s, L);
    placePair ("g0", X + s + I - Q, Q);

    // The knob row.
    const auto yk = Y + T + S + G;
    const auto Rk = part (R, 0.99f);
    const auto k = part (Rk, 0.28f);
    const auto c = juce::jmin (k, juce::jlimit (1, 8, (int) (0.1f * (float) k)));
    const auto w = (int) (0.32f * (float) W), q = (int) (0.03f * (float) W);
    auto x = X + (int) ((float) (W - 3 * w - 2 * q) / 2.0f);
    for (const auto* key : { "c0", "d0", "e0" })
    {
        getCaption (key)->setBounds (x, yk, w, k - c);
        getControl (key)->setBounds (x, yk + k, w, Rk - k);
        x += w + q;
    }
    createShapePath();
}

float FX_ClipperPnl::transfer (int mode, int j)
{
    const auto d = ((float) j / (float) curvePoints - 0.5f) * 6.0f;
    switch (mode)
    {
        case 0: return juce::jlimit (-1.0f, 1.0f, d);
        case 1:
        {
            // The reciprocal square root estimate, refined by one Newton step.
            const auto x = 1.0f + d * d;
            const auto r = _mm_cvtss_f32 (_mm_rsqrt_ss (_mm_set_ss (x)));
            return d * (r * (3.0f - x * r * r) * 0.5f);
        }
        case 2:
            if ((float) j <= 341.3333f)
                return -2.0f / 3.0f;
            if ((float) j >= 682.6667f)
                return 2.0f / 3.0f;
            return d - 0.333333f * d * d * d;
        default: return juce::dsp::FastMathApproximations::sin (0.7853982f * d);
    }
}

void FX_ClipperPnl::createShapePath()
{
    const auto wd = display.getWidth(), hd = display.getHeight();
    if (juce::jmax (wd - 2.0f, 0.0f) <= 0.0f || ! isEnabled())
        return;
    const auto* selector = getSelector ("h0");
    const auto mode = selector != nullptr ? selector->getCurrentIndex() : 0;

    juce::Path path;
    for (int j = 0; j < curvePoints; ++j)
    {
        const auto d = ((float) j / (float) curvePoints - 0.5f) * 6.0f;
        const juce::Point<float> point { display.getX() + d * wd, -transfer (mode, j) * hd };
        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    const juce::Rectangle<float> box { display.getX() + 1.0f, display.getY() + 0.11f * hd, juce::jmax (wd - 2.0f, 0.0f), juce::jmax (hd - 0.22f * hd, 0.0f) };
    path.applyTransform (path.getTransformToScaleToFit (box, false));
    const auto thickness = box.getHeight() < 33.333336f ? 1.0f : juce::jmin (0.03f * box.getHeight(), 3.0f);
    juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, path, {}, 1.0f);
    curve.setPath (outline);
}
