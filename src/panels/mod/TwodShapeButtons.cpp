/*
 * Builds one ShapeButton per figure, each drawn as its own figure outline, and adds them to the
 * owner given by the caller. Each click reports the button's figure id through the callback.
 * layOut places the buttons in rows of two within the bounds it is given.
 */
#include "panels/mod/TwodShapeButtons.h"

TwodShapeButtons::TwodShapeButtons (juce::Component& owner, std::function<void (int)> onChosen)
{
    const auto accent = theme->twodLfoColor;
    for (int figure = 0; figure < numFigures; ++figure)
    {
        // The button starts with the display background for all three states; its visible colours
        // are set on the next line.
        auto* b = buttons.add (std::make_unique<juce::ShapeButton> ("", theme->displayBgColor, theme->displayBgColor, theme->displayBgColor));
        b->setColours (accent.darker (0.7f), accent.brighter (0.1f), accent);
        juce::Path figurePath;
        // Each figure is drawn in a 100 by 100 box with no inset, Shape 0 and full Size. setShape
        // then rescales it to the button, keeping its proportions and adding no drop shadow.
        shapeHelper->createShapePath (figurePath, figure, { 0.0f, 0.0f, 100.0f, 100.0f }, 0.0f, 0.0f, 1.0f);
        juce::Path outline;
        // The figure is stroked 4 units wide so that it shows as a line instead of a filled area.
        juce::PathStrokeType (4.0f).createStrokedPath (outline, figurePath);
        b->setShape (outline, true, true, false);
        // The figure id is captured by value, so each button reports its own id.
        b->onClick = [onChosen, figure] { onChosen (figure); };
        owner.addAndMakeVisible (b);
    }
}

void TwodShapeButtons::layOut (juce::Rectangle<int> bounds)
{
    const int x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const int margin = (int) (0.038f * (float) w);
    const int c = juce::jmax (h - 2 * margin, 0);
    const int rh = (int) (0.29f * (float) c);
    const int rg = (int) (0.055f * (float) c);
    const int inner = juce::jmax (w - 2, 0);
    const int cw = juce::jmin ((int) (0.47f * (float) inner), inner);
    // The vertical centring assumes three rows. For bounds of 200 by 160: margin = 7, c = 146, rh
    // = 42, rg = 8, inner = 198, cw = 93. The rows start at 9, 59 and 109; left buttons are 93
    // wide and right buttons 105.
    int rowTop = y + margin + (c - 3 * rh - 2 * rg) / 2;
    for (int row = 0; row < numFigures / 2; ++row)
    {
        buttons[2 * row]->setBounds (x + 1, rowTop, cw, rh);
        buttons[2 * row + 1]->setBounds (x + 1 + cw, rowTop, inner - cw, rh);
        rowTop += rh + rg;
    }
}
