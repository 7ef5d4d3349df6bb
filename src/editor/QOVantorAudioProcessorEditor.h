#pragma once

#include <JuceHeader.h>

class QOVantorAudioProcessor;

// Placeholder editor window until the editor shell lands.
class QOVantorAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit QOVantorAudioProcessorEditor (QOVantorAudioProcessor&);

    void paint (juce::Graphics&) override;
};
