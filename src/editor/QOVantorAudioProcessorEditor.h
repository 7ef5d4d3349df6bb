#pragma once

#include <JuceHeader.h>

class QOVantorAudioProcessor;
class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class QoParamAttacher;
struct AudioFifo;

// Placeholder editor window until the editor shell lands.
class QOVantorAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    QOVantorAudioProcessorEditor (QOVantorAudioProcessor&, FilterEngineData&, ModDataHandler&, FxDataHandler&,
                                  GateCtrlSeqData&, AudioFifo&, juce::Value polarityChanged, juce::Value indicatedSource,
                                  juce::Value unitListChanged, juce::Value indicatedSource2, juce::Value canUndo,
                                  juce::Value canRedo, QoParamAttacher&, juce::ValueTree mainTree);

    void paint (juce::Graphics&) override;
};
