#pragma once

#include "unit/support/EngineTestRig.h"

/** One main-filter engine on its own, reading the data handlers of a test rig, prepared
    for stereo at the rig's rate and maximum block size. */
template <typename Engine>
struct EngineUnderTest
{
    explicit EngineUnderTest (double sampleRate = 48000.0, int maxBlockSize = 512)
        : rig (sampleRate, maxBlockSize), engine (rig.filterData, rig.modData, rig.fxData, rig.seqData)
    {
        engine.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
        engine.setModSigBlk (rig.modSigBlock);
    }

    void set (const juce::String& id, float value) { rig.set (id, value); }

    /** Holds modulation source `source` (1..56) at a constant value. */
    void holdSource (int source, float value)
    {
        juce::FloatVectorOperations::fill (rig.modSigStorage.getWritePointer (source - 1), value, rig.maxBlockSize);
    }

    void process (juce::AudioBuffer<float>& buffer, int blockSize)
    {
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
            auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock ((size_t) start, (size_t) length);
            engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
    }

    juce::AudioBuffer<float> render (int numSamples, int blockSize, const std::function<float (int channel, int sample)>& input)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, input (ch, i));
        process (buffer, blockSize);
        return buffer;
    }

    /** Steady-state gain of a sine at hz on one channel (second half of the render). */
    float gainAt (double hz, int channel = 0, float amplitude = 0.001f, int numSamples = 32768)
    {
        return TestSignals::sineGain ([this] (auto& buffer) { process (buffer, 256); }, hz, rig.sampleRate,
                                      numSamples / 2, numSamples - numSamples / 2, amplitude, 2, channel);
    }

    EngineTestRig rig;
    Engine engine;
};
