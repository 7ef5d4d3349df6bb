#pragma once

#include <juce_dsp/juce_dsp.h>

/** Schroeder all-pass with a fixed delay of L = int(rate x delay time) samples, one
    channel: v = x - g d, y = g v + d, d the value written L samples earlier. An impulse
    gives g at once and the rest of the response from L samples later. */
class APF_For_Reverb : public juce::dsp::ProcessorBase
{
public:
    APF_For_Reverb() { makeDelayLine(); }

    /** Rebuilds the ring only when the rate changes; always clears it. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** Filters channel 0 in place. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setDelayTime (float seconds) noexcept { delayTime = seconds; }
    void setGain (float g) noexcept { gain = g; }
    void setSampleRate (float rate) noexcept { sampleRate = rate; }
    [[nodiscard]] float getSampleRate() const noexcept { return sampleRate; }
    /** Allocates: L = int(rate x delay time) (at least 1), ring of L + 1 zeroed samples. */
    void makeDelayLine();
    [[nodiscard]] int getLength() const noexcept { return length; }

    float processSample (float x) noexcept
    {
        const auto d = buffer[writePos];
        const auto v = x - gain * d;
        buffer[writePos] = v;
        if (++writePos >= length)
            writePos = 0;
        return gain * v + d;
    }

    /** processSample over n samples in place, to the bit. */
    void processBlock (float* samples, int n) noexcept;

private:
    float sampleRate = 44100.0f;
    float delayTime = 0.001f;
    int length = 44;
    int writePos = 0;
    float gain = 0.5f;
    juce::HeapBlock<float> buffer;
};
