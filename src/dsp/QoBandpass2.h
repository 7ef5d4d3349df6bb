#pragma once

#include <juce_dsp/juce_dsp.h>
#include <array>
#include <vector>

/** Resonant two-pole band-pass for one or two channels: the band-pass output of a
    trapezoidal state-variable filter, g = tan(pi fc / fs), h = 1 / (1 + g / Q + g^2).
    Not normalised: the gain at the centre frequency equals Q. The coefficients use a rate
    of at least 1000 Hz, and the centre is held at 0.49 of that rate at most so that the
    tangent never reaches its pole at low host rates. */
class QoBandpass2
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept { reset (0.0f); }
    /** Sets every integrator state of every channel to v. */
    void reset (float v) noexcept;

    void setCutoff (float hz) noexcept;
    void setReso (float q) noexcept;
    void setCutoffReso (float hz, float q) noexcept;
    void update() noexcept;

    /** One step for channel 0 or 1. */
    float processSample (int channel, float x) noexcept
    {
        const auto c = (size_t) channel;
        const auto g = tanCoef[c];
        auto& s1 = state1[c];
        auto& s2 = state2[c];

        const auto v = (x - ((damping[c] + g) * s1 + s2)) * (g * normCoef[c]);
        const auto y = s1 + v;
        s1 = y + v;
        s2 = s2 + 2.0f * g * y;
        return y;
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    /** Both channels from their own input into their own output (either may be the input). */
    void processStereo (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                        size_t numSamples) noexcept;
    /** Two band-passes on the same stereo input in one register (lanes first left, first
        right, second left, second right); each gives what its processStereo gives. */
    static void processStereoPair (QoBandpass2& first, QoBandpass2& second, const float* inLeft, const float* inRight,
                                   float* const* firstOut, float* const* secondOut, size_t numSamples) noexcept;
    void snapToZero() noexcept;

    [[nodiscard]] float getTanCoef() const noexcept { return tanCoef[0]; }
    [[nodiscard]] float getNormCoef() const noexcept { return normCoef[0]; }
    [[nodiscard]] float getDamping() const noexcept { return damping[0]; }
    [[nodiscard]] float getState1 (int channel) const noexcept { return state1[(size_t) channel]; }

private:
    /** processSample for both channels at once, lane 0 left and lane 1 right. */
    void runStereo (const float* inLeft, const float* inRight, float* outLeft, float* outRight, size_t numSamples) noexcept;

    std::array<float, 2> tanCoef { 0.07135868f, 0.07135868f };
    std::array<float, 2> normCoef { 0.9041522f, 0.9041522f };
    std::array<float, 2> damping { 1.4142135f, 1.4142135f };
    std::vector<float> state1 = std::vector<float> (2, 0.0f);
    std::vector<float> state2 = std::vector<float> (2, 0.0f);
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float cutoff = 1000.0f;
    float resonance = 0.70710677f;
};
