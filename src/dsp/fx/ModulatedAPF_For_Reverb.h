#pragma once

#include <juce_dsp/juce_dsp.h>

/** All-pass whose delay a 0.1 Hz internal LFO sweeps between L - 16 and L samples
    (v = x + g d, y = d - g v, the opposite sign convention to APF_For_Reverb), with a
    linearly interpolated read. The delay is recomputed only every 64 samples. */
class ModulatedAPF_For_Reverb : public juce::dsp::ProcessorBase
{
public:
    static constexpr int excursionSamples = 16;
    static constexpr int updateInterval = 64;

    ModulatedAPF_For_Reverb();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the ring and restarts the sweep. */
    void reset() override;

    void setDelayTime (float seconds) noexcept { delayTime = seconds; }
    void setGain (float g) noexcept { gain = g; }
    /** Takes the rate and the sweep increment; the ring follows at the next makeDelayLine. */
    void setSampleRate (float rate) noexcept;
    [[nodiscard]] float getSampleRate() const noexcept { return sampleRate; }
    /** Allocates: L = int(T max(rate, 1000)), ring of L + 1 zeroed samples. */
    void makeDelayLine();
    [[nodiscard]] int getLength() const noexcept { return length; }
    /** Delay in samples of the current sweep position. */
    [[nodiscard]] float getCurrentDelay() const noexcept { return (float) wholeDelay + fraction; }
    void setPhase (float p) noexcept { phase = p, countdown = 0; }

    float processSample (float x) noexcept
    {
        stepPhase();
        if (--countdown <= 0)
            updateDelay();

        auto p = writePos - wholeDelay;
        if (p < 0)
            p += length;
        auto q = p - 1;
        if (q < 0)
            q += length;
        const auto d = buffer[p] + (buffer[q] - buffer[p]) * fraction;
        const auto v = x + gain * d;
        buffer[writePos] = v;
        if (++writePos >= length)
            writePos = 0;
        return d - gain * v;
    }

    /** processSample over n samples in place, to the bit. */
    void processBlock (float* samples, int n) noexcept;

private:
    void stepPhase() noexcept
    {
        phase += increment;
        // The phase stays in 0..1: floor is 0 or 1 there, and the test is cheaper.
        if (phase >= 1.0f || phase < 0.0f)
            phase -= std::floor (phase);
    }
    void filterStretch (float* samples, int n) noexcept;
    void updateDelay() noexcept;
    void delayAt (float atPhase, int& whole, float& frac) const noexcept;

    float sampleRate = 1000.0f;
    float delayTime = 0.0f;
    float gain = 0.5f;
    float baseTime = 0.0f;
    int length = 1;
    int writePos = 0;
    int wholeDelay = 0;
    int countdown = 0;
    float fraction = 0.0f;
    float excursion = excursionSamples / 1000.0f;
    juce::HeapBlock<float> buffer;
    float phase = 0.0f;
    float increment = 0.0f;
    juce::dsp::LookupTableTransform<float> shape;
};
