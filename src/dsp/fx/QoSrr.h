#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Sample-rate reducer by sample and hold against a fixed 44.1 kHz reference: a rate r
    (100..44054 Hz from the factor) captures r of every 44100 samples, that is one in
    44100 / r, whatever the host rate. One counter runs through both channels and on from
    block to block. A channel at exactly 44100 with no ramp running passes unchanged. */
class QoSrr : public juce::dsp::ProcessorBase
{
public:
    static constexpr int referenceRate = 44100;
    static constexpr int minimumRate = 100;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** 0..1 (limited): rate int((e^(3 f) - 1) / 19 * 44000 + 100) through the Pade exponential. */
    void setSrFactor (float factor) noexcept;
    /** A rate in Hz for both channels, for a caller that wants an exact one; held to 100..44100. */
    void setRate (int hz) noexcept;
    [[nodiscard]] int getTargetRate (int channel) const noexcept { return rates[(size_t) channel].target; }
    [[nodiscard]] float getHeldSample (int channel) const noexcept { return heldSamples[(size_t) channel]; }

private:
    /** Linear integer ramp: the step is truncated, the last step lands on the target. */
    struct IntRamp
    {
        int current = 2, target = 2, stepsLeft = 0, step = 0, length = 0;

        void setTarget (int newTarget) noexcept;
        void snap (int newLength) noexcept { length = newLength, current = target, stepsLeft = 0; }
        int next() noexcept;
        [[nodiscard]] bool isRamping() const noexcept { return stepsLeft > 0; }
    };

    float sampleRate = 44100.0f;
    // Both channels exist from construction, so a stereo block before prepare stays inside.
    std::array<IntRamp, 2> rates;
    int holdCounter = 0;
    std::array<float, 2> heldSamples {};
};
