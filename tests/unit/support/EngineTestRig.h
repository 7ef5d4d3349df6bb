#pragma once

#include <JuceHeader.h>

#include "data/FilterEngineData.h"
#include "data/FxDataHandler.h"
#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "engine/MainEngine.h"
#include "plugin/AudioFifo.h"
#include "unit/support/TestSignals.h"

#include <functional>
#include <vector>

/** The main engine with its four data handlers and the blocks the processor would
    own, prepared for stereo at a given rate and maximum block size. */
struct EngineTestRig
{
    using Position = juce::Optional<juce::AudioPlayHead::PositionInfo>;

    explicit EngineTestRig (double sampleRate = 48000.0, int maxBlockSize = 512);

    /** Sets a main-filter property as the host or the tree would, e.g. "A1_a0". */
    void set (const juce::String& id, float value) { filterData.setParamVal (id, value); }
    /** Sets the rack order from its stored text, e.g. "FX:10". */
    void setRackOrder (const juce::String& text);

    /** Processes a stereo buffer in place in blocks of blockSize samples. */
    void process (juce::AudioBuffer<float>& buffer, int blockSize, Position position = {});
    /** Renders numSamples of a stereo signal given per channel and sample. */
    juce::AudioBuffer<float> render (int numSamples, int blockSize,
                                     const std::function<float (int channel, int sample)>& input,
                                     Position position = {});

    double sampleRate;
    int maxBlockSize;
    juce::UndoManager undoManager;
    FilterEngineData filterData { undoManager };
    ModDataHandler modData { undoManager };
    FxDataHandler fxData { undoManager };
    GateCtrlSeqData seqData { undoManager };
    AudioFifo audioFifo;
    juce::ValueTree fxTree { "fxmain" };
    juce::AudioBuffer<float> modSigStorage;
    juce::dsp::AudioBlock<float> modSigBlock;
    MainEngine engine { filterData, modData, fxData, seqData, audioFifo };
};
