#pragma once

#include <juce_dsp/juce_dsp.h>
#include <array>
#include <vector>

/** Four-stage transistor ladder with tanh input and feedback saturation and six responses,
    built on the structure and constants of juce::dsp::LadderFilter. Each stage is a one-pole
    low-pass with pole a = exp(-2 pi fc / fs) (stable at any positive cutoff and rate).
    It differs from JUCE's filter in three ways: channel 1 runs at fc x 2^octaveOffset,
    clamped to [20 Hz, min(fs / 2, 22 kHz)]; cutoff changes take effect at the next sample
    without a ramp; and the tanh is a 128-point table over [-5, 5]. Resonance ramps over 50 ms. */
template <typename T>
class QoLadderFilter
{
public:
    using Mode = juce::dsp::LadderFilterMode;

    QoLadderFilter();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setEnabled (bool isEnabled) noexcept { enabled = isEnabled; }
    [[nodiscard]] size_t getNumChannels() const noexcept { return stages.size(); }

    /** Changing the mode clears the stages; setting the current mode does nothing. */
    void setMode (Mode newMode) noexcept;
    /** Channel 0's cutoff in Hz and channel 1's offset from it in octaves. */
    void setCutoffFrequencyHz (T newCutoffHz, T newOctaveOffset) noexcept;
    /** 0..1, mapped to a feedback amount of 0.1..1. */
    void setResonance (T newResonance) noexcept;
    /** Input drive, 1 or more. */
    void setDrive (T newDrive) noexcept;

    /** Once per sample, before the channels of that sample. */
    void updateSmoothers() noexcept;
    T processSample (T x, size_t channel) noexcept;

    template <typename ProcessContext>
    void process (const ProcessContext& context) noexcept
    {
        const auto& input = context.getInputBlock();
        auto& output = context.getOutputBlock();

        if (context.isBypassed || ! enabled)
        {
            if (input != output)
                output.copyFrom (input);
            return;
        }

        const auto numChannels = std::min (output.getNumChannels(), stages.size());

        for (size_t n = 0; n < output.getNumSamples(); ++n)
        {
            updateSmoothers();

            for (size_t c = 0; c < numChannels; ++c)
                output.getChannelPointer (c)[n] = processSample (input.getChannelPointer (c)[n], c);
        }
    }

    [[nodiscard]] T getInputGain() const noexcept { return inputGain; }
    [[nodiscard]] T getFeedbackDrive() const noexcept { return feedbackDrive; }
    [[nodiscard]] T getScaledResonance() const noexcept { return scaledResonance; }
    /** The stage pole a channel will use from the next sample on. */
    [[nodiscard]] T getCutoffCoef (size_t channel) const noexcept
    {
        return (channel == 0 ? cutoffCoef0 : cutoffCoef1).getTargetValue();
    }

private:
    static constexpr size_t numStates = 5;
    using Smoothed = juce::SmoothedValue<T, juce::ValueSmoothingTypes::Linear>;

    void setSampleRate (T newRate) noexcept;
    void setNumChannels (size_t numChannels) { stages.resize (numChannels, {}); }
    void updateCutoffFreq() noexcept;
    void updateResonance() noexcept { resonanceRamp.setTargetValue (T (0.1) + T (0.9) * resonance); }

    T drive {};
    T feedbackDrive {};
    T inputGain {};
    T feedbackGain {};
    T inputCompensation {};
    T cutoffCeilingHz = 500;
    T cutoffFloorHz = 20;
    std::vector<std::array<T, numStates>> stages = std::vector<std::array<T, numStates>> (2);
    std::array<T, numStates> outputMix {};
    Smoothed cutoffCoef0 { 0 };
    Smoothed cutoffCoef1 { 0 };
    Smoothed resonanceRamp { 0 };
    T scaledResonance {};
    std::array<T, 2> channelCutoff {};
    juce::dsp::LookupTableTransform<T> saturationLUT { [] (T x) { return std::tanh (x); }, T (-5), T (5), 128 };
    T cutoffHz = 200;
    T octaveOffset = 0;
    T resonance = 0;
    T cutoffScaler {};
    Mode mode = Mode::LPF24;
    bool enabled = true;
};
