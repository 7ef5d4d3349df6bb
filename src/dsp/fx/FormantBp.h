#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** One formant of the vowel filter: a trapezoidal state-variable band-pass with k = 2 R
    (R = 0.1, Q = 5) whose output k v peaks at 1 at the centre, followed by a ramped
    amplitude (55 ms). Per 32-sample piece the centre glides toward its target by the
    fraction `glide` and g comes from a [7/6] rational tangent; the centre is held at 0.45
    of the rate, below the approximant's pole. */
class FormantBp
{
public:
    static constexpr int pieceSize = 32;

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;
    void reset (float v) noexcept;

    void setCutoffHz (float hz) noexcept { cutoffHz = hz; }
    void setCutoffAndAmp (float hz, float amp) noexcept;
    /** Fraction of the remaining distance the centre covers per piece. */
    void setGlide (float fraction) noexcept { glide = fraction; }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    void processBlock (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept;
    void snapToZero() noexcept;

    [[nodiscard]] float getCutoffHz() const noexcept { return cutoffHz; }
    [[nodiscard]] float getSmoothedCutoff() const noexcept { return smoothedCutoff; }
    [[nodiscard]] float getGlide() const noexcept { return glide; }
    [[nodiscard]] float getAmpTarget() const noexcept { return ampSmoother.getTargetValue(); }
    /** Smoothed centre placed directly, e.g. to skip the glide in a test or after a jump. */
    void setSmoothedCutoff (float hz) noexcept { smoothedCutoff = hz; }

    [[nodiscard]] static float rationalTan (float w) noexcept
    {
        const auto w2 = w * w, w4 = w2 * w2, w6 = w4 * w2;
        return w * (w6 - 378.0f * w4 + 17325.0f * w2 - 135135.0f) / (28.0f * w6 - 3150.0f * w4 + 62370.0f * w2 - 135135.0f);
    }

private:
    void run (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept;

    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float cutoffHz = 500.0f;
    float damping = 0.1f;
    float g = 0.0f, h = 0.0f, k = 0.0f;
    std::array<float, 4> state {}; // s1 of channels 0 and 1, then s2 of channels 0 and 1
    float smoothedCutoff = 0.0f;
    float glide = 0.0001f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ampSmoother { 1.0f };
};
