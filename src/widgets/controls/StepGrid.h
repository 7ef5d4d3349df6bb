#pragma once

#include <JuceHeader.h>

/** The 16 columns of a step row inside a one-pixel frame, shared by the step bars and
    the rows of toggles and selectors laid over them. */
struct StepGrid
{
    explicit StepGrid (juce::Rectangle<int> b)
        : column ((int) ((float) juce::jmax (b.getWidth() - 2, 0) / 16.0f)),
          left (b.getX() + 1 + (int) ((float) (juce::jmax (b.getWidth() - 2, 0) - 16 * column) * 0.5f)),
          top (b.getY() + 1),
          height (juce::jmax (b.getHeight() - 2, 0))
    {
    }

    int column, left, top, height;
};
