#pragma once

#include <juce_dsp/juce_dsp.h>

/** Smallest drive: y = tanh (g x) with the input gain g = 10^(0.6 d), 12 dB per unit of
    drive d, without oversampling. A drive at or below -8.333 (-100 dB) mutes. The drive
    ramps over 0.4 ms (17 samples at 44.1 kHz); one ramp serves all channels, so channel 1
    continues it where channel 0 left it. */
class QoSinDrive : public juce::dsp::ProcessorBase
{
public:
    static constexpr float muteDrive = -8.333333f;
    static constexpr float maxDrive = 8.0f; // +96 dB keeps g x finite

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Limited to [-8.4, 8]. */
    void setDrive (float drive) noexcept { driveSmoother.setTargetValue (juce::jlimit (-8.4f, maxDrive, drive)); }
    [[nodiscard]] float getDrive() const noexcept { return driveSmoother.getCurrentValue(); }
    [[nodiscard]] bool isSmoothing() const noexcept { return driveSmoother.isSmoothing(); }

    [[nodiscard]] static float shape (float x, float drive) noexcept
    {
        if (drive <= muteDrive)
            return 0.0f;
        const auto g = std::exp (0.6f * drive * 2.3025851f);
        return 2.0f / (1.0f + std::exp (-2.0f * g * x)) - 1.0f;
    }

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> driveSmoother { 0.0f };
};
