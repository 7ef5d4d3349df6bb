#pragma once

#include "widgets/controls/QoSlider.h"

/** The main slider of a modulatable knob, with an optional snap to a centre
    value. */
class FxKnob : public QoSlider
{
public:
    // Every press reaches juce::Slider, the right button included (for its own
    // menu); right-button drags stay ignored.
    void mouseDown (const juce::MouseEvent&) override;
    double snapValue (double value, juce::Slider::DragMode) override;

    bool snapToCentre = false;
    double centreValue = 0.5;
    juce::String paramId;
    // Low end included, high end excluded.
    double snapRangeLow = 0.49, snapRangeHigh = 0.51;
};
