#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A 1.5 s fractional delay per channel (one or two) that its owner drives sample by
    sample: pushSample writes, popSample reads delaySamples behind the next write with a
    first-order all-pass interpolation of coefficient 1 - frac (the whole delay is at
    least 1 and at most the ring). process does nothing. */
class QoDelay : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    /** Clears the ring; positions and interpolation states stay. */
    void reset() override;

    void setDelay (float samples) noexcept { delaySamples = samples; }
    void pushSample (int channel, float x) noexcept;
    float popSample (int channel) noexcept;

    [[nodiscard]] int getUsableSlots() const noexcept { return (int) ringLength; }

private:
    juce::dsp::ProcessSpec spec {};
    std::array<float, 2> allpassState {};
    float ringLength = 0.0f;
    float delaySamples = 0.0f;
    juce::HeapBlock<char> ringStorage;
    juce::dsp::AudioBlock<float> ringBlock;
    std::array<float*, 2> ringBegin {}, ringEnd {}, writePos {};
};
