#include "editor/QOVantorAudioProcessorEditor.h"

#include "plugin/QOVantorAudioProcessor.h"

QOVantorAudioProcessorEditor::QOVantorAudioProcessorEditor (QOVantorAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    setSize (1140, 650);
}

void QOVantorAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
