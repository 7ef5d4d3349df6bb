#pragma once

#include "panels/fx/FX_DisplayStripPanel.h"

/** A display-strip panel whose display draws one transfer curve over a centre cross
    (clipper, wave folder). The curve fills its box from bottom to top whatever its
    amplitude, shows only while the unit is on and the panel enabled, and is rebuilt on
    every layout and whenever the panel asks. */
class FX_CurveDisplayPanel : public FX_DisplayStripPanel
{
public:
    void enablementChanged() override;
    // Rebuilds the curve; a display too narrow to draw in, or a disabled panel, keeps the last one.
    void createShapePath();

    [[nodiscard]] juce::Path getCurvePath() const { return curve.getPath(); }
    [[nodiscard]] bool isCurveShown() const { return curve.isVisible(); }
    [[nodiscard]] juce::Rectangle<float> getDisplayArea() const { return display; }

protected:
    FX_CurveDisplayPanel (FxId, FxDataHandler&, const FxPanelDescription&, const FX_DisplayStripLayout::Shape&);

    // The curve's points in the display's area, before it is fitted and stroked.
    [[nodiscard]] virtual juce::Path makeCurve (juce::Rectangle<float> area) const = 0;

private:
    void layOutDisplay (const FX_DisplayStripLayout&) override;
    void powerChanged (bool on) override;

    juce::Rectangle<float> display;
    juce::DrawablePath grid, curve;
};
