#pragma once

#include <JuceHeader.h>

/** The dark rounded box behind a panel's header band or display: one rounded rectangle
    with corner size 2. It takes no clicks, so the controls on it stay reachable. */
class FX_BandBackground : public juce::DrawablePath
{
public:
    explicit FX_BandBackground (juce::Colour fill);

    void place (juce::Rectangle<int> area);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BandBackground)
};
