#include "editor/QOVantorAudioProcessorEditor.h"

#include "plugin/QOVantorAudioProcessor.h"

QOVantorAudioProcessorEditor::QOVantorAudioProcessorEditor (QOVantorAudioProcessor& p, FilterEngineData&, ModDataHandler&,
                                                            FxDataHandler&, GateCtrlSeqData&, AudioFifo&, juce::Value,
                                                            juce::Value, juce::Value, juce::Value, juce::Value, juce::Value,
                                                            QoParamAttacher&, juce::ValueTree)
    : juce::AudioProcessorEditor (p)
{
    setSize (1140, 650);
}

void QOVantorAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
