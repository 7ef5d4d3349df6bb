#pragma once

#include "panels/fx/FX_CurveDisplayPanel.h"

/** The clipper's panel: drive, gain and mix knobs, high-pass and low-pass number boxes
    in a strip under the display, and the clip mode beside the display, which draws the
    chosen mode's transfer curve. */
class FX_ClipperPnl : public FX_CurveDisplayPanel
{
public:
    FX_ClipperPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

    // The clip function of each mode at input d, as the curve draws it.
    static float transfer (int mode, int j);

private:
    [[nodiscard]] juce::Path makeCurve (juce::Rectangle<float> area) const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ClipperPnl)
};
