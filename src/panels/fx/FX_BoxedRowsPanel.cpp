/*
 * Lays out a boxed-rows panel. A rounded box fills the top band and its area goes to the
 * subclass's layOutBox. The cells below are placed in two horizontally centred rows, the selector
 * first when the table has one.
 */
#include "panels/fx/FX_BoxedRowsPanel.h"

#include "foundation/QoLayoutMath.h"

#include <algorithm>

FX_BoxedRowsPanel::FX_BoxedRowsPanel (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription, const Shape& rowsShape)
    : FX_TablePanel (id, data, panelDescription), shape (rowsShape)
{
    box.setFill (colorTheme->displayBgColor);
    box.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (box);
    box.toBack();
}

void FX_BoxedRowsPanel::layOutBody (juce::Rectangle<int> inner)
{
    // Example with H = 200, boxBand 0.4 and boxGap 0.05: T = 80 and the gap is 4, so B = 76. Then
    // v = 6 (76 × 0.08), R = 114, A = 56 (114 × 0.492), and row B starts A pixels above the
    // bottom.
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    const auto T = truncMul (H, shape.boxBand);
    const auto B = T - juce::jmin (T, juce::jlimit (1, 8, truncMul (T, shape.boxGap)));
    juce::Path boxPath;
    boxPath.addRoundedRectangle ((float) X, (float) Y, (float) W, (float) B, 2.0f);
    box.setPath (boxPath);
    layOutBox ({ X, Y, W, B });

    const auto v = juce::jmin (H - T, juce::jlimit (1, 12, truncMul (B, 0.08f)));
    const auto R = H - T - v;
    const auto rowA = Y + T + v, A = truncMul (R, 0.492f), rowB = Y + H - A;
    const auto K = truncMul (W, shape.columnWidth), G = truncMul (W, shape.columnGap);
    const auto L = X + (int) ((double) (W - shape.columns * K - (shape.columns - 1) * G) * 0.5);
    const auto a = juce::jmin (A, truncMul (A, 0.28f));
    const auto t = juce::jmin (a, juce::jlimit (1, 8, truncMul (a, 0.1f)));

    // The selector, wherever the table lists it, takes the first cell.
    const auto hasSelector = std::any_of (built.begin(), built.end(), [] (const Built& b) { return b.selector != nullptr; });
    int cell = hasSelector ? 1 : 0;
    for (const auto& b : built)
    {
        if (b.selector != nullptr)
        {
            const auto e = truncMul (A, shape.selectorGap);
            b.selector->setBounds (L + shape.selectorInset, rowA + e, juce::jmax (0, K - 2 * shape.selectorInset), juce::jmax (0, A - 2 * e));
        }
        if (b.knob == nullptr)
            continue;
        // Cells past the first row's columns go to row B. With A = 56 we get a = 15 (56 × 0.28)
        // and t = 1, so row A's caption is 14 high and every knob starts 15 below its row's top.
        const auto inRowA = cell < shape.columns;
        const auto x = L + (cell % shape.columns) * (K + G), y = inRowA ? rowA : rowB;
        b.caption->setBounds (x, y, K, inRowA ? a - t : a);
        b.knob->setBounds (x, y + a, K, A - a);
        ++cell;
    }
}
