#pragma once

#include "QoCLAF_Base.h"

/** One step bar of the step sequencer, shaped by the step's "shape" and cut by its
    "gate" and "output" factors; bipolar steps grow from the centre line. */
class QoCLAF_MSlider : public QoCLAF_Base
{
public:
    static constexpr int numShapes = 7;

    QoCLAF_MSlider();
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // A stored shape index kept to the seven outlines.
    static int clampShape (int shape) { return juce::jlimit (0, numShapes - 1, shape); }

    // Half a sequencer column for a step joined to numConnect following steps.
    static float halfColumn (float width, float numConnect);
    // The drawn width for a gate factor.
    static float drawnWidth (float width, float gate, float numConnect);

private:
    void strokeAndFill (juce::Graphics&, const juce::Path& shape, juce::Rectangle<float> box, float output, bool hangs);

    std::array<juce::Path, numShapes> shapes;
    juce::Path flipped;
};

/** The step-range slider: a rounded span between two grips. */
class QoCLAF_RangeSlider : public QoCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** The band-pass frequency range: a thin track between two pointers. */
class QoCLAF_RangeSlider2 : public QoCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** Horizontal one-value slider with a circular knob kept 7 % away from either end. */
class QoCLAF_HoriSlider : public QoCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    static float knobCentre (float sliderPos, float width);

protected:
    void drawTrack (juce::Graphics&, int x, int width, int height, juce::Slider&);
};

/** As the horizontal slider, with a bar knob. */
class QoCLAF_HoriSlider2 : public QoCLAF_HoriSlider
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** Two pin markers for a crossover's two values. */
class QoCLAF_XoverSlider : public QoCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};
