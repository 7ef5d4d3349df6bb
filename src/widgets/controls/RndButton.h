#pragma once

#include <JuceHeader.h>

/** A dice button that remembers whether the click that runs its handler used the
    right mouse button (1) or not (0); owners read the flag as the mode of their
    action. */
class RndButton : public juce::TextButton
{
public:
    using juce::TextButton::clicked;
    void clicked (const juce::ModifierKeys&) override;

    int rightClicked = 0;
};
