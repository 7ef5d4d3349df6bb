#pragma once

#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "engine/mod/QoVantor_ModEngineHandler.h"

#include <JuceHeader.h>

#include <vector>

// A modulation chain fed the way the processor feeds it: a "modmain" tree whose
// properties (unit settings and the "MOD:" rack text) reach the data handler, a
// 56-channel signal block of the maximum block size and a stereo main block.
struct ModRackFixture
{
    explicit ModRackFixture (double sampleRate = 48000.0, int maxBlockSize = 512)
        : modSignals (ModIds::numSources, maxBlockSize), audio (2, maxBlockSize), sidechain (1, maxBlockSize)
    {
        modSignals.clear();
        audio.clear();
        sidechain.clear();
        modData.setValueTreeToCashedVt (modTree);
        seqData.sidechainBlock = juce::dsp::AudioBlock<float> (sidechain);
        modSigBlock = juce::dsp::AudioBlock<float> (modSignals);
        handler.setModSigBlks (modSigBlock);
        handler.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    }

    void set (const juce::String& id, const juce::var& value) { modTree.setProperty (id, value, nullptr); }
    void setRack (const juce::String& text) { set ("M_Z0_b0", text); }

    void run (int numSamples)
    {
        auto block = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) numSamples);
        handler.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    float sample (int channel, int index) const { return modSignals.getSample (channel, index); }

    // Runs `numBlocks` blocks and returns the first `blockSize` samples of a channel of each, joined.
    std::vector<float> collect (int channel, int numBlocks, int blockSize)
    {
        std::vector<float> out;
        out.reserve ((size_t) (numBlocks * blockSize));
        for (int b = 0; b < numBlocks; ++b)
        {
            run (blockSize);
            for (int i = 0; i < blockSize; ++i)
                out.push_back (sample (channel, i));
        }
        return out;
    }

    // Host clock as the main engine writes it.
    void setHost (double ppq, bool playing, float bpm)
    {
        seqData.ppqPos = ppq;
        seqData.isPlaying = playing;
        seqData.bpm = bpm;
        modData.bpm = bpm;
    }

    juce::UndoManager undo;
    ModDataHandler modData { undo };
    GateCtrlSeqData seqData { undo };
    juce::ValueTree modTree { "modmain" };
    juce::AudioBuffer<float> modSignals, audio, sidechain;
    juce::dsp::AudioBlock<float> modSigBlock;
    QoVantor_ModEngineHandler handler { modData, seqData };
};
