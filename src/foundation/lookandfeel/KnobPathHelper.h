#pragma once

#include "QoCLAF_Base.h"

/** Outlines the rotary knob looks draw around and on their knobs, built once in a
    100 x 100 box: the hover frame (already a filled one-unit outline), the larger
    bracket frame of modulation dials, a slider frame and the bipolar centre mark. */
class KnobPathHelper : public QoCLAF_Base
{
public:
    KnobPathHelper();
    ~KnobPathHelper() override = default;

    juce::Path getFramePath() const { return framePath; }
    juce::Path getModFramePath() const { return modFramePath; }
    juce::Path getSliderFramePath() const { return sliderFramePath; }

    juce::Path framePath;
    juce::Path modFramePath;
    juce::Path sliderFramePath;
    juce::Path centreMarkPath;
};
