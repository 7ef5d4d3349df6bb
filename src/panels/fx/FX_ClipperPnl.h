#pragma once

#include "panels/fx/FX_TablePanel.h"

/** The clipper's panel: drive, gain and mix knobs, high-pass and low-pass number boxes
    in a strip under the display, and the clip mode beside the display, which draws the
    chosen mode's transfer curve. */
class FX_ClipperPnl : public FX_TablePanel
{
public:
    FX_ClipperPnl (FxId, FxDataHandler&);
    ~FX_ClipperPnl() override;

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

    void enablementChanged() override;
    // Rebuilds the transfer curve of the selected mode in the display.
    void createShapePath();

    [[nodiscard]] juce::Path getCurvePath() const { return curve.getPath(); }
    [[nodiscard]] bool isCurveShown() const { return curve.isVisible(); }
    [[nodiscard]] juce::Rectangle<float> getDisplayArea() const { return display; }

    // The clip function of each mode at input d, as the curve draws it.
    static float transfer (int mode, int j);

private:
    void layOutBody (juce::Rectangle<int> inner) override;
    void powerChanged (bool on) override;

    juce::Rectangle<float> display;
    juce::DrawablePath background, grid, curve;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ClipperPnl)
};
