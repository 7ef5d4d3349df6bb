#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Band-pass with 0 dB at its centre: the bilinear biquad in transposed direct form II,
    K = 1 / tan(pi f / fs), c = K / Q, d = 1 / (K^2 + c + 1), b0 = c d, b2 = -c d,
    a1 = 2 (1 - K^2) d, a2 = (K^2 + 1 - c) d. Coefficients are refreshed every 32 samples
    with a linearly ramped Q; processBlock also glides the centre one-pole (1 % per piece).
    The centre is held between 20 Hz and 0.49 of the rate, the Q at 0.1 or more. */
class NormBp
{
public:
    static constexpr int pieceSize = 32;

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;
    void reset (float v) noexcept;

    void setCutoffHz (float hz) noexcept { cutoffHz = hz; }
    void setQ (float q) noexcept { qSmoother.setTargetValue (q); }

    /** One smoothing step of the centre and the Q, then the coefficients. */
    void updateCoefs() noexcept;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    void processBlock (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept;
    void snapToZero() noexcept;

    [[nodiscard]] float getSmoothedCutoff() const noexcept { return smoothedCutoff; }
    [[nodiscard]] float getCentreInUse() const noexcept { return centreInUse; }

private:
    void computeCoefs (float hz, float q) noexcept;
    void run (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output, bool glide) noexcept;

    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float cutoffHz = 500.0f;
    float smoothedCutoff = 0.0f;
    float cutoffCoef = 0.0001f;
    float centreInUse = 0.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> qSmoother { 0.707f };
    std::array<float, 4> state {};
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};
