#pragma once

#include "panels/fx/FX_DisplayStripLayout.h"
#include "panels/fx/FX_TablePanel.h"

/** An effect panel laid out around a display (FX_DisplayStripLayout): its mode selector
    beside the display, its two number boxes in the strip (high-pass, then low-pass, in
    table order) and its knobs in a row, over the dark ground of the display and strip
    boxes. The panel draws what lies in the display. */
class FX_DisplayStripPanel : public FX_TablePanel
{
public:
    [[nodiscard]] juce::Path getBackgroundPath() const { return background.getPath(); }

    // The strip's cut-off number boxes, alike on every panel of the family.
    static constexpr UnitControl highPass (const char* key)
    {
        return inStrip (UnitControl::numbox (key, "HP", "Sets the cutoff frequency of the highpass filter", 0.0f, UnitValueText::highPassCut (20.0, 1500.1)));
    }
    static constexpr UnitControl lowPass (const char* key)
    {
        return inStrip (UnitControl::numbox (key, "LP", "Sets the cutoff frequency of the lowpass filter", 1.0f, UnitValueText::lowPassCut (100.1, 21000.0)));
    }

protected:
    FX_DisplayStripPanel (FxId, FxDataHandler&, const FxPanelDescription&, const FX_DisplayStripLayout::Shape&);

    // After the controls have their places: the display's own layout.
    virtual void layOutDisplay (const FX_DisplayStripLayout&) = 0;

    // Behind every other child.
    juce::DrawablePath background;

private:
    static constexpr UnitControl inStrip (const UnitControl& row) { return row.withCaption (0xff222222, 0xffd0d0d0, 0.88f).withFontSize (0.81f); }

    void layOutBody (juce::Rectangle<int> inner) override;

    const FX_DisplayStripLayout::Shape shape;
};
