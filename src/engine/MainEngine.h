#pragma once

#include <JuceHeader.h>

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
struct AudioFifo;

// Placeholder engine: passes audio through unchanged until the real engine lands.
class MainEngine
{
public:
    // Stand-in for the modulation and rack chain handlers' interface to the processor.
    struct ChainHandler
    {
        void setModSigBlks (juce::dsp::AudioBlock<float>&) {}
        int rackLatency = 0;
        bool latencyChanged = false;
    };

    MainEngine (FilterEngineData&, ModDataHandler&, FxDataHandler&, GateCtrlSeqData&, AudioFifo&) {}

    void prepare (const juce::dsp::ProcessSpec&) {}
    void process (const juce::dsp::ProcessContextReplacing<float>&, juce::Optional<juce::AudioPlayHead::PositionInfo>&) {}

    ChainHandler modChain;
    ChainHandler rackChain;
    bool steinbergOrLogicHost = false;
};
