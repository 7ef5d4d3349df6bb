#pragma once

#include <JuceHeader.h>

/** An opaque one-colour background, buffered to an image so a window resize that only
    changes its transform never repaints it from scratch. */
class QoBgComp : public juce::Component
{
public:
    explicit QoBgComp (juce::Colour fillColour);

    void paint (juce::Graphics&) override;

private:
    const juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoBgComp)
};
