#pragma once

#include <JuceHeader.h>

/** Signals and measurements shared by the effect-unit tests. */
namespace fxtest
{
inline juce::AudioBuffer<float> impulse (int channels, int samples, int channelWithImpulse = -1)
{
    juce::AudioBuffer<float> b (channels, samples);
    b.clear();
    for (int c = 0; c < channels; ++c)
        if (channelWithImpulse < 0 || c == channelWithImpulse)
            b.setSample (c, 0, 1.0f);
    return b;
}

/** Processes the buffer in place in blocks. */
inline void run (juce::dsp::ProcessorBase& unit, juce::AudioBuffer<float>& buffer, int block = 256)
{
    for (int start = 0; start < buffer.getNumSamples(); start += block)
    {
        const auto n = juce::jmin (block, buffer.getNumSamples() - start);
        juce::dsp::AudioBlock<float> b (buffer.getArrayOfWritePointers(), (size_t) buffer.getNumChannels(), (size_t) start, (size_t) n);
        unit.process (juce::dsp::ProcessContextReplacing<float> (b));
    }
}

/** Index of the largest magnitude of a channel within [from, to). */
inline int peakIndex (const juce::AudioBuffer<float>& b, int channel, int from = 0, int to = -1)
{
    if (to < 0)
        to = b.getNumSamples();
    int best = from;
    for (int i = from; i < to; ++i)
        if (std::abs (b.getSample (channel, i)) > std::abs (b.getSample (channel, best)))
            best = i;
    return best;
}
} // namespace fxtest
