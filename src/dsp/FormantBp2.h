#pragma once

#include <juce_dsp/juce_dsp.h>
#include <array>

/** One formant band for one or two channels: a trapezoidal state-variable band-pass whose
    gain at the centre equals Q, with a centre frequency that glides one-pole per 32-sample
    sub-block, a Q ramp stepped per sub-block and an output level ramped per sample over
    50 ms. Coefficients come once per sub-block from a [7/6] Pade tangent, with the centre
    held at 0.49 of the rate at most (the approximant's pole sits at Nyquist). */
class FormantBp2
{
public:
    static constexpr size_t subBlockSize = 32;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    /** Sets every integrator state to v. */
    void reset (float v) noexcept;
    void snapToZero() noexcept;

    void setCutoffHz (float hz) noexcept { cutoffTarget = hz; }
    void setCutoffAndAmp (float hz, float amp) noexcept;
    void setQ (float q) noexcept { qRamp.setTargetValue (q); }
    /** Fraction of the remaining distance the centre covers per sub-block. */
    void setGlideCoef (float coef) noexcept { glideCoef = coef; }

    /** Filters `in` into `out` over out's channels and length, with the glide. */
    void processBlock (juce::dsp::AudioBlock<const float> in, juce::dsp::AudioBlock<float>& out) noexcept;
    /** In place, at the target centre without gliding. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    [[nodiscard]] float getCutoffTarget() const noexcept { return cutoffTarget; }
    [[nodiscard]] float getCutoffGlided() const noexcept { return cutoffGlided; }
    [[nodiscard]] float getGlideCoef() const noexcept { return glideCoef; }
    [[nodiscard]] float getQ() const noexcept { return qRamp.getCurrentValue(); }
    [[nodiscard]] float getQTarget() const noexcept { return qRamp.getTargetValue(); }
    [[nodiscard]] float getAmpTarget() const noexcept { return ampRamp.getTargetValue(); }
    [[nodiscard]] float getState1 (int channel) const noexcept { return state1[(size_t) channel]; }

private:
    void filter (juce::dsp::AudioBlock<const float> in, juce::dsp::AudioBlock<float>& out, bool glide) noexcept;
    void updateCoefficients (float centreHz) noexcept;
    void applyLevel (juce::dsp::AudioBlock<float>& out) noexcept;

    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float cutoffTarget = 500.0f;
    float tanCoef = 0.0f;
    float normCoef = 0.0f;
    float damping = 0.0f;
    std::array<float, 2> state1 {};
    std::array<float, 2> state2 {};
    float cutoffGlided = 0.0f;
    float glideCoef = 0.0001f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ampRamp { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> qRamp { 1.0f };
};
