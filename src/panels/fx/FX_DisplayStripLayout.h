#pragma once

#include <JuceHeader.h>

#include <array>

/** The body of the effect panels with a display on top (clipper, lo-fi, wave folder):
    an optional mode column left of the display box, a strip under it with the high-pass
    control at its left and the low-pass control at its right, each after its caption,
    and a row of captioned knobs. Each size is a fraction of the inner area or of a size
    taken from it, in single precision, truncated and never above its source. */
struct FX_DisplayStripLayout
{
    static constexpr int maxKnobs = 4;

    struct Shape
    {
        float modeColumn;  // share of the width left of the display; 0 for none
        float stripHeight; // share of the display's height
        float filterGroup; // share of the strip's inner width for each filter group
        float knobWidth;   // share of the width per knob
        int numKnobs;
    };

    struct Captioned
    {
        juce::Rectangle<int> caption, control;
    };

    juce::Rectangle<int> selector, displayBox, strip;
    Captioned highPass, lowPass;
    std::array<Captioned, maxKnobs> knobs {};

    FX_DisplayStripLayout (juce::Rectangle<int> inner, const Shape&);

    // The display's drawing area: one pixel inside its box.
    [[nodiscard]] juce::Rectangle<int> displayArea() const;
    // The display box and the strip as rounded rectangles, the dark ground under both.
    [[nodiscard]] juce::Path boxes() const;
    // A thin cross through the centre of the display box.
    [[nodiscard]] juce::Path centreCross() const;
};
