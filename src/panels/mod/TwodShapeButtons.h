#pragma once

#include "engine/mod/TwodLfoShapeHelper.h"
#include "foundation/QoVantor_ColorTheme.h"

/** The six figure buttons of the two-dimensional LFO's figure chooser, in two columns
    of three, each drawn as its figure. Shared by the chooser's popup and call-out forms. */
class TwodShapeButtons
{
public:
    static constexpr int numFigures = TwodLfoShapeHelper::numFigures;

    // The buttons become children of owner; a click reports its figure id.
    TwodShapeButtons (juce::Component& owner, std::function<void (int figure)> onChosen);

    void layOut (juce::Rectangle<int> bounds);
    juce::ShapeButton& getButton (int figure) { return *buttons[juce::jlimit (0, numFigures - 1, figure)]; }

private:
    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    juce::SharedResourcePointer<TwodLfoShapeHelper> shapeHelper;
    juce::OwnedArray<juce::ShapeButton> buttons;
};
