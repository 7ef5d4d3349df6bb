#pragma once

#include <JuceHeader.h>

/** A two-value horizontal slider for a first and a last step. A press on the band
    between the thumbs moves the whole range sideways, and the two values never meet. */
class RangeSlider : public juce::Slider
{
public:
    RangeSlider();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void valueChanged() override;

    [[nodiscard]] bool isMovingRange() const noexcept { return rangeDrag; }

private:
    bool rangeDrag = false;
    float lowerPosition = 0.0f, upperPosition = 0.0f;
    double lastMin = 0.0, lastMax = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeSlider)
};
