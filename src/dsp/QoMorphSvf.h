#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoFastMath.h"

#include <array>
#include <vector>

/** Two-channel trapezoidal (TPT) state-variable filter whose output morphs from
    low-pass (morph 0) through band-pass (0.5) to high-pass (1). The band-pass
    integrator saturates through tanh. Channel 1 can run a number of octaves away
    from channel 0 for a stereo spread.

    Per sample: hp = h (x - s2 - (k + g) s1), bp = tanh(s1 + g hp), s1 = g hp + bp,
    lp = s2 + g bp, s2 = lp + g bp; with g = tan(pi fc / fs), k = 1 / Q,
    h = 1 / (g^2 + k g + 1). At 44.1 kHz, 1 kHz and Q 0.7071: g = 0.0714, h = 0.904.
    The tanh is QoFastMath's; a stereo block runs both channels in one SIMD register.
*/
class QoMorphSvf
{
public:
    static constexpr int maxChannels = 2;

    struct Coefficients
    {
        float g = 0.0f, h = 0.0f, k = 0.0f;
    };

    QoMorphSvf();

    /** Sizes the state to the ProcessSpec's channels (1 or 2), clears it and computes the coefficients. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    void reset (float stateValue) noexcept;

    void setCutoff (float hz) noexcept;
    void setReso (float q) noexcept;
    void setCutoffReso (float hz, float q) noexcept;
    /** Channel 1 runs at cutoff * 2^octaves, limited to [20 Hz, ceiling]. */
    void setOffset (float octaves) noexcept;
    void setCutoffResoOffset (float hz, float q, float octaves) noexcept;
    /** As setCutoffResoOffset, with the damping k = 1 / Q given directly: k = 0 is an
        undamped filter, reached without an infinite Q. */
    void setCutoffDampingOffset (float hz, float damping, float octaves) noexcept;
    void updateOffsrCf() noexcept;

    /** 0 low-pass, 0.5 band-pass, 1 high-pass, crossfading linearly in between. */
    void setMorphFactor (float morph) noexcept;

    void update() noexcept;

    float processSample (int channel, float x) noexcept
    {
        const auto [g, h, k] = coefficients[(size_t) channel];
        auto& s1 = state1[(size_t) channel];
        auto& s2 = state2[(size_t) channel];

        const auto hp = h * (x - s2 - (k + g) * s1);
        // s1 + g hp with its s1 terms gathered, so fewer operations stand between one
        // sample's states and the next tanh: a s1 + g h (x - s2), a = 1 - g h (k + g)
        const auto gh = g * h;
        const auto bp = QoFastMath::tanh ((1.0f - gh * (k + g)) * s1 + gh * (x - s2));
        s1 = g * hp + bp;
        const auto v = g * bp;
        const auto lp = s2 + v;
        s2 = lp + v;
        return lowPassWeight * lp + bandPassWeight * bp + highPassWeight * hp;
    }

    /** The stereo recursion with its coefficients and states held in registers, for a loop
        that steps it between other per-sample work: lane 0 left, lane 1 right, the same
        operations in the same order as processSample. Take one with beginRun(), step it,
        and hand it back with finishRun(). */
    class StereoRun
    {
    public:
        __m128 processSample (__m128 x) noexcept
        {
            const auto hp = _mm_mul_ps (h, _mm_sub_ps (_mm_sub_ps (x, s2), _mm_mul_ps (kPlusG, s1)));
            const auto gHp = _mm_mul_ps (g, hp);
            const auto bp = QoFastMath::tanh (_mm_add_ps (_mm_mul_ps (a, s1), _mm_mul_ps (gh, _mm_sub_ps (x, s2))));
            s1 = _mm_add_ps (gHp, bp);
            const auto v = _mm_mul_ps (g, bp);
            const auto lp = _mm_add_ps (s2, v);
            s2 = _mm_add_ps (lp, v);
            return _mm_add_ps (_mm_add_ps (_mm_mul_ps (lowPass, lp), _mm_mul_ps (bandPass, bp)), _mm_mul_ps (highPass, hp));
        }

    private:
        friend class QoMorphSvf;
        __m128 g, h, kPlusG, gh, a, lowPass, bandPass, highPass, s1, s2;
    };

    /** The current coefficients and states, a mono filter's in both lanes. */
    [[nodiscard]] StereoRun beginRun() const noexcept;
    /** Keeps the run's states (as many channels as prepared) and snaps them to zero, as
        process does after every block. */
    void finishRun (const StereoRun& run) noexcept;

    template <typename ProcessContext>
    void process (const ProcessContext& context) noexcept
    {
        auto&& input = context.getInputBlock();
        auto&& output = context.getOutputBlock();

        if (context.isBypassed)
        {
            if (context.usesSeparateInputAndOutputBlocks())
                output.copyFrom (input);
            return;
        }

        // Channels without state (beyond the prepared count) pass through untouched.
        const auto numChannels = std::min (output.getNumChannels(), state1.size());
        const auto numSamples = output.getNumSamples();
        if (numChannels == 2)
        {
            processStereo (input.getChannelPointer (0), input.getChannelPointer (1),
                           output.getChannelPointer (0), output.getChannelPointer (1), numSamples);
            return;
        }

        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            const auto* in = input.getChannelPointer (ch);
            auto* out = output.getChannelPointer (ch);
            for (size_t i = 0; i < numSamples; ++i)
                out[i] = processSample ((int) ch, in[i]);
        }
        snapToZero();
    }

    /** States within +-1e-8 become 0, so a decaying recursion never reaches denormals. */
    void snapToZero() noexcept;

    [[nodiscard]] Coefficients getCoefficients (int channel) const noexcept { return coefficients[(size_t) channel]; }
    [[nodiscard]] float getOffsetCutoff() const noexcept { return offsetCutoff; }
    [[nodiscard]] float getCutoffCeiling() const noexcept { return cutoffCeiling; }
    [[nodiscard]] std::array<float, 3> getMorphWeights() const noexcept
    {
        return { lowPassWeight, bandPassWeight, highPassWeight };
    }
    [[nodiscard]] float getState1 (int channel) const noexcept { return state1[(size_t) channel]; }
    [[nodiscard]] float getState2 (int channel) const noexcept { return state2[(size_t) channel]; }

private:
    /** processSample for both channels at once through a StereoRun. */
    void processStereo (const float* inLeft, const float* inRight, float* outLeft, float* outRight, size_t numSamples) noexcept;
    [[nodiscard]] float tanTerm (float hz) const noexcept;

    std::array<Coefficients, maxChannels> coefficients;
    std::vector<float> state1 = std::vector<float> (1, 0.0f);
    std::vector<float> state2 = std::vector<float> (1, 0.0f);
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float cutoffCeiling = 22000.0f;
    float cutoff = 1000.0f;
    float offsetCutoff = 1000.0f;
    float damping = 1.0f / 0.70710677f; // k = 1 / Q
    float offset = 0.0f;
    float lowPassWeight = 1.0f;
    float bandPassWeight = 0.0f;
    float highPassWeight = 0.0f;
};
