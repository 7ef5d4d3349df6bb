#pragma once

#include "panels/fx/FX_TablePanel.h"

/** An effect panel with a dark box of number boxes on top and two rows of cells under
    it (overdrive, pulse modulation): the mode selector in the first cell, then the
    knobs in table order, each under its caption. Row A's captions keep a gap above
    their knobs; row B sits at the bottom. Each size is a fraction of the inner area or
    of a size taken from it, in single precision and truncated. */
class FX_BoxedRowsPanel : public FX_TablePanel
{
public:
    struct Shape
    {
        float boxBand;     // share of the height for the box and its gap
        float boxGap;      // share of that band under the box, 1 to 8 pixels
        int columns;       // cells per row
        float columnWidth; // share of the width per cell
        float columnGap;   // share of the width between cells
        float selectorGap; // share of the row height above and below the selector
        int selectorInset; // pixels off each side of the selector's cell
    };

    [[nodiscard]] juce::Path getBoxPath() const { return box.getPath(); }

    // A control in the box: its caption on the box's dark ground.
    static constexpr UnitControl inBox (const UnitControl& row) { return row.withCaption (0xff222222, 0xffd0d0d0, 0.9f); }

protected:
    FX_BoxedRowsPanel (FxId, FxDataHandler&, const FxPanelDescription&, const Shape&);

    // The number boxes inside the box (X, Y, W, box height).
    virtual void layOutBox (juce::Rectangle<int> boxArea) = 0;

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    const Shape shape;
    juce::DrawablePath box;
};
