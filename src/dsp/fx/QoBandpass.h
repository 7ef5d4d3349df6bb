#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Resonant band-pass, the band-pass output of a trapezoidal state-variable filter, for one
    or two channels: g = tan(pi fc / fs), k = 2 (1 - resonance), h = 1 / (1 + g (g + k)).
    Not normalised: the peak gain is 1 / k (1.707 at the default resonance 0.7071).
    The centre is held at 0.49 of the rate (the tangent's pole sits at Nyquist) and the
    resonance below 1 (k = 0 would not decay). */
class QoBandpass
{
public:
    static constexpr float maxResonance = 0.995f;

    QoBandpass() { update(); }

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept { reset (0.0f); }
    void reset (float v) noexcept;

    void setCutoff (float hz) noexcept { cutoff = hz, update(); }
    void setReso (float reso) noexcept { resonance = reso, update(); }
    void setCutoffReso (float hz, float reso) noexcept { cutoff = hz, resonance = reso, update(); }
    void update() noexcept;

    /** One sample of channel 0 or 1. */
    float processSample (int channel, float x) noexcept
    {
        const auto c = (size_t) channel;
        return step (x, s1[c], s2[c]);
    }

    /** bp = g h (x - s2) + h s1, lp = s2 + g bp; both states mirror about their new values. */
    float step (float x, float& state1, float& state2) const noexcept
    {
        const auto bp = gh * (x - state2) + h * state1;
        const auto lp = state2 + g * bp;
        state1 = 2.0f * bp - state1;
        state2 = 2.0f * lp - state2;
        return bp;
    }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    void snapToZero() noexcept;

    [[nodiscard]] float getG() const noexcept { return g; }
    [[nodiscard]] float getK() const noexcept { return k; }
    [[nodiscard]] float getMaxCutoff() const noexcept { return maxCutoff; }

private:
    float g = 0.0f, k = 0.0f, h = 0.0f, gh = 0.0f;
    std::array<float, 2> s1 {}, s2 {};
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float maxCutoff = 22000.0f;
    float cutoff = 1000.0f;
    float resonance = 0.70710677f;
};
