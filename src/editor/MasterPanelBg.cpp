/*
 * Builds the master strip's background: paint fills the whole area with one colour, and resized
 * draws two theme-coloured shapes on top. Their paths are rebuilt on each resize and re-added to
 * the composite.
 */
#include "editor/MasterPanelBg.h"

MasterPanelBg::MasterPanelBg (juce::Colour fillColour)
    : fill (fillColour)
{
    // Opaque because paint covers every pixel with the fill; the buffered image keeps the shapes
    // from being redrawn on each repaint.
    setOpaque (true);
    setBufferedToImage (true);
    addAndMakeVisible (composite);
}

MasterPanelBg::~MasterPanelBg()
{
    // A composite deletes its children, and these pieces are members.
    composite.removeAllChildren();
}

void MasterPanelBg::paint (juce::Graphics& g)
{
    g.fillAll (fill);
}

void MasterPanelBg::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    const auto innerHeight = juce::jmax (bounds.getHeight() - 2.0f, 0.0f);
    // The inset d is 1 px up to an inner height of about 143, where 0.007 × 142.857 ≈ 1, so it
    // joins smoothly, and it is capped at 8 from an inner height of about 1143. Example: a height
    // of 402 gives an inner height of 400 and d = 2.8.
    const auto d = innerHeight >= 142.85713f ? juce::jmin (0.007f * innerHeight, 8.0f) : 1.0f;
    const auto x0 = bounds.getX() + 1.0f + d;
    const auto y0 = bounds.getY() + 1.0f + d;
    const auto g = juce::jmax (bounds.getWidth() - 2.0f - 2.0f * d, 0.0f);
    const auto c = juce::jmax (juce::jmax (innerHeight - 2.0f * d, 0.0f) - 1.0f, 0.0f);
    // e is the height of the header band, 8% of the body height. With the numbers above, c = 400 −
    // 5.6 − 1 = 393.4, so e ≈ 31.5.
    const auto e = 0.08f * c;

    juce::Path body;
    body.addRoundedRectangle (x0, y0 + 0.5f, g, c, 2.0f);
    pieces[0].setPath (body);
    pieces[0].setFill (colorTheme->unitBodyColor);

    juce::Path frame;
    frame.addRoundedRectangle (x0, y0 + 0.5f, g, c, 3.0f);
    frame.addRoundedRectangle (x0 + 1.0f, y0 + 1.5f + e, juce::jmax (g - 2.0f, 0.0f),
                               juce::jmax (juce::jmax (c - 2.0f, 0.0f) - e, 0.0f), 4.5f);
    // Even-odd filling makes the inner rectangle a hole, so the frame is a ring whose top edge is
    // e thicker than the sides.
    frame.setUsingNonZeroWinding (false);
    pieces[1].setPath (frame);
    pieces[1].setFill (colorTheme->unitBodyColor.brighter (0.3f));

    // Re-adding in array order paints piece 0 under piece 1.
    composite.removeAllChildren();
    for (auto& piece : pieces)
        composite.addAndMakeVisible (piece);
}
