/*
 * Implements the band-pass in two ways that give the same numbers: processSample steps one
 * channel, and SSE code steps both channels of one filter, or both channels of two filters, at
 * once. The setters store the cutoff or Q and call update, which writes the same coefficients into
 * both channel slots. process picks the two-lane path for exactly two channels and the scalar loop
 * otherwise. Each filtering block path ends by zeroing near-zero states.
 */
#include "dsp/QoBandpass2.h"

#include <emmintrin.h>

void QoBandpass2::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    // Only the inverse uses the 1000 Hz floor; sampleRate keeps the host value.
    invSampleRate = 1.0f / std::max (sampleRate, 1000.0f);
    // The state count follows the channel count, but the coefficients stay two wide, so process
    // never filters more than two channels.
    state1.resize (spec.numChannels, 0.0f);
    state2.resize (spec.numChannels, 0.0f);
    reset();
    update();
}

void QoBandpass2::reset (float v) noexcept
{
    std::fill (state1.begin(), state1.end(), v);
    std::fill (state2.begin(), state2.end(), v);
}

void QoBandpass2::setCutoff (float hz) noexcept
{
    cutoff = hz;
    update();
}

void QoBandpass2::setReso (float q) noexcept
{
    resonance = q;
    update();
}

void QoBandpass2::setCutoffReso (float hz, float q) noexcept
{
    cutoff = hz;
    resonance = q;
    update();
}

void QoBandpass2::update() noexcept
{
    // Example: 1000 Hz at 44.1 kHz with Q 0.7071 gives 0.022676, g = 0.071359, 1/Q = 1.41421 and h
    // = 1 / (1 + 0.10092 + 0.00509) = 0.90415, which are the initial values.
    const auto normalisedCutoff = juce::jlimit (0.0f, 0.49f, cutoff * invSampleRate);
    const auto g = std::tan (normalisedCutoff * 3.1415927f);
    const auto r = 1.0f / resonance;
    const auto d = r * g;
    const auto q = g * g;
    // The sum is taken in double before the single float rounding of h.
    const auto h = (float) (1.0 / ((double) d + (double) q + 1.0));

    tanCoef.fill (g);
    damping.fill (r);
    normCoef.fill (h);
}

void QoBandpass2::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        // A bypass still passes the input through when processing is out of place.
        if (input != output)
            output.copyFrom (input);
        return;
    }

    const auto numChannels = std::min ({ output.getNumChannels(), state1.size(), tanCoef.size() });
    const auto numSamples = output.getNumSamples();
    // Two channels go through the two-lane path, which snaps the states itself, hence the early
    // return.
    if (numChannels == 2)
    {
        processStereo (input.getChannelPointer (0), input.getChannelPointer (1),
                       output.getChannelPointer (0), output.getChannelPointer (1), numSamples);
        return;
    }

    // With zero or one channel, each sample goes through processSample.
    for (size_t c = 0; c < numChannels; ++c)
    {
        const auto* in = input.getChannelPointer (c);
        auto* out = output.getChannelPointer (c);

        for (size_t i = 0; i < numSamples; ++i)
            out[i] = processSample ((int) c, in[i]);
    }

    snapToZero();
}

void QoBandpass2::processStereo (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                 size_t numSamples) noexcept
{
    runStereo (inLeft, inRight, outLeft, outRight, numSamples);
    snapToZero();
}

void QoBandpass2::runStereo (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                             size_t numSamples) noexcept
{
    // Lanes 2 and 3 hold zero coefficients and states, and load_ss puts zero in those lanes of the
    // input too, so they stay zero.
    const auto g = _mm_setr_ps (tanCoef[0], tanCoef[1], 0.0f, 0.0f);
    const auto dampingPlusG = _mm_setr_ps (damping[0] + tanCoef[0], damping[1] + tanCoef[1], 0.0f, 0.0f);
    const auto gNorm = _mm_setr_ps (tanCoef[0] * normCoef[0], tanCoef[1] * normCoef[1], 0.0f, 0.0f);
    // g + g equals 2.0f * g exactly, so (2g) * y rounds the same as processSample's 2.0f * g * y.
    const auto twoG = _mm_add_ps (g, g);
    auto s1 = _mm_setr_ps (state1[0], state1[1], 0.0f, 0.0f);
    auto s2 = _mm_setr_ps (state2[0], state2[1], 0.0f, 0.0f);

    // The operations of processSample in its order, so each lane's result is its.
    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto x = _mm_unpacklo_ps (_mm_load_ss (inLeft + i), _mm_load_ss (inRight + i));
        const auto v = _mm_mul_ps (_mm_sub_ps (x, _mm_add_ps (_mm_mul_ps (dampingPlusG, s1), s2)), gNorm);
        const auto y = _mm_add_ps (s1, v);
        s1 = _mm_add_ps (y, v);
        s2 = _mm_add_ps (s2, _mm_mul_ps (twoG, y));
        _mm_store_ss (outLeft + i, y);
        // Broadcasts lane 1 so that store_ss writes the right channel's result.
        _mm_store_ss (outRight + i, _mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    alignas (16) float states[4];
    _mm_store_ps (states, s1);
    state1[0] = states[0];
    state1[1] = states[1];
    _mm_store_ps (states, s2);
    state2[0] = states[0];
    state2[1] = states[1];
}

void QoBandpass2::processStereoPair (QoBandpass2& first, QoBandpass2& second, const float* inLeft, const float* inRight,
                                     float* const* firstOut, float* const* secondOut, size_t numSamples) noexcept
{
    const auto lanes = [] (const std::array<float, 2>& a, const std::array<float, 2>& b)
    { return _mm_setr_ps (a[0], a[1], b[0], b[1]); };
    const auto g = lanes (first.tanCoef, second.tanCoef);
    const auto dampingPlusG = _mm_add_ps (lanes (first.damping, second.damping), g);
    const auto gNorm = _mm_mul_ps (g, lanes (first.normCoef, second.normCoef));
    const auto twoG = _mm_add_ps (g, g);
    // Reads state index 1 of both filters, so each must hold two channel states, as it does after
    // construction or after prepare with two or more channels.
    auto s1 = _mm_setr_ps (first.state1[0], first.state1[1], second.state1[0], second.state1[1]);
    auto s2 = _mm_setr_ps (first.state2[0], first.state2[1], second.state2[0], second.state2[1]);

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto pair = _mm_unpacklo_ps (_mm_load_ss (inLeft + i), _mm_load_ss (inRight + i));
        // Copies the stereo pair into lanes 2 and 3 so that both filters see the same input.
        const auto x = _mm_movelh_ps (pair, pair);
        const auto v = _mm_mul_ps (_mm_sub_ps (x, _mm_add_ps (_mm_mul_ps (dampingPlusG, s1), s2)), gNorm);
        const auto y = _mm_add_ps (s1, v);
        s1 = _mm_add_ps (y, v);
        s2 = _mm_add_ps (s2, _mm_mul_ps (twoG, y));
        _mm_store_ss (firstOut[0] + i, y);
        _mm_store_ss (firstOut[1] + i, _mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
        // movehl brings lane 2 to lane 0 for store_ss; the shuffles do the same for lanes 1 and 3.
        _mm_store_ss (secondOut[0] + i, _mm_movehl_ps (y, y));
        _mm_store_ss (secondOut[1] + i, _mm_shuffle_ps (y, y, _MM_SHUFFLE (3, 3, 3, 3)));
    }

    alignas (16) float states[4];
    _mm_store_ps (states, s1);
    first.state1[0] = states[0];
    first.state1[1] = states[1];
    second.state1[0] = states[2];
    second.state1[1] = states[3];
    _mm_store_ps (states, s2);
    first.state2[0] = states[0];
    first.state2[1] = states[1];
    second.state2[0] = states[2];
    second.state2[1] = states[3];
    // Snapping comes after the write-back, as it does in processStereo.
    first.snapToZero();
    second.snapToZero();
}

void QoBandpass2::snapToZero() noexcept
{
    // The bounds are inclusive, so exactly plus or minus 1e-8 also becomes zero.
    for (auto* states : { &state1, &state2 })
        for (auto& s : *states)
            if (s >= -1e-8f && s <= 1e-8f)
                s = 0.0f;
}
