#pragma once

#include <JuceHeader.h>

/** The program's base slider: the right mouse button opens menus and never moves
    a value. */
class QoSlider : public juce::Slider
{
public:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
};
