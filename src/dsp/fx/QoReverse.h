#pragma once

#include <juce_dsp/juce_dsp.h>

/** Plays its input backwards: each block is written forward into a one-second ring while
    the read head runs backward through it at the same speed. The output is faded by
    w(x) = 1 - |1 - 2a|^25, a = 1 - |2x - 1|, of the read slot's position x in the second,
    which is silent where the heads cross (slots 0 and c/2). */
class QoReverse
{
public:
    static constexpr int guardSamples = 16;

    QoReverse();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    /** One or two channels; a block shorter than a second. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    [[nodiscard]] int getRingSize() const noexcept { return ringSize; }

private:
    float sampleRate = 44100.0f;
    float invWindowRate = 1.0f / 44100.0f;
    int ringSize = 44100;
    int writeIndex = 0;
    juce::HeapBlock<char> ringStorage;
    juce::dsp::AudioBlock<float> ringBlock;
    juce::dsp::LookupTableTransform<float> window;
};
