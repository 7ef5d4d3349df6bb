#pragma once

#include <JuceHeader.h>

/** Keeps a dragged curve point or handle with its centre inside `limits` (panel
    coordinates). The first point and the handles keep their x: the first point always
    starts the cycle, and a handle sits halfway between its two points. */
class MyConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds, const juce::Rectangle<int>& limitsOfParent,
                      bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight) override;

    juce::Rectangle<int> limits;
    bool firstPoint = false;
    bool curveHandle = false;
};
