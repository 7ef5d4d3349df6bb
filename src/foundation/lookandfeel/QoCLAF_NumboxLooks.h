#pragma once

#include "QoCLAF_Base.h"

/** Number box: the value as text over a thin bar that shows where the value lies in the
    range, growing from the left or, when "biflag" > 0, from the centre. */
class QoCLAF_Numbox : public QoCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    struct Bar
    {
        juce::Rectangle<float> body;
        juce::Rectangle<float> endMark;
    };

    // The bar for a proportion p (0 .. 1) of the range in a box width x height; empty
    // rectangles when nothing is drawn.
    static Bar barFor (float p, bool bipolar, float width, float height);

protected:
    void drawNumbox (juce::Graphics&, juce::Slider&, bool fixedOutline);
};

/** The variant with a fixed outline on the slider's background colour. */
class QoCLAF_Numbox2 : public QoCLAF_Numbox
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
};

/** A plain horizontal bar whose length is the slider's value (range 0 to 1). */
class QoCLAF_BarSlider : public QoCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
};
