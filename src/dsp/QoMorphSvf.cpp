/*
 * Sets up the morphing state-variable filter, turns control changes into coefficients and runs the
 * stereo block path. Each setter stores cutoff, damping or offset, and update() turns them into g,
 * h and k for both channels: channel 0 from cutoff, channel 1 from offsetCutoff. setMorphFactor
 * sets the three output weights on its own. processStereo loads coefficients and states into
 * registers with beginRun, steps them once per sample, then finishRun writes the states back and
 * snaps near-zero ones to zero.
 */
#include "dsp/QoMorphSvf.h"

#include "dsp/CutoffLimit.h"

#include <cmath>

QoMorphSvf::QoMorphSvf()
{
    // Gives valid coefficients from the default settings before prepare is ever called.
    update();
}

void QoMorphSvf::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    // The rate is floored at 1000 Hz before inverting, so a zero rate never divides by zero.
    invSampleRate = 1.0f / std::max (sampleRate, 1000.0f);
    // At 44.1 kHz, half the rate (22050) is capped to 22000; at 32 kHz the ceiling is 16000.
    cutoffCeiling = std::min (sampleRate * 0.5f, 22000.0f);
    // At least one state per channel, so front() and back() in beginRun always have an element.
    const auto numChannels = std::max<size_t> (spec.numChannels, 1);
    state1.assign (numChannels, 0.0f);
    state2.assign (numChannels, 0.0f);
    update();
}

void QoMorphSvf::reset() noexcept
{
    reset (0.0f);
}

void QoMorphSvf::reset (float stateValue) noexcept
{
    std::fill (state1.begin(), state1.end(), stateValue);
    std::fill (state2.begin(), state2.end(), stateValue);
}

void QoMorphSvf::setCutoff (float hz) noexcept
{
    cutoff = hz;
    update();
}

void QoMorphSvf::setReso (float newQ) noexcept
{
    damping = 1.0f / newQ;
    update();
}

void QoMorphSvf::setCutoffReso (float hz, float newQ) noexcept
{
    cutoff = hz;
    damping = 1.0f / newQ;
    update();
}

void QoMorphSvf::setOffset (float octaves) noexcept
{
    offset = octaves;
    // offsetCutoff must be refreshed first, as update reads it for channel 1.
    updateOffsrCf();
    update();
}

void QoMorphSvf::setCutoffResoOffset (float hz, float newQ, float octaves) noexcept
{
    setCutoffDampingOffset (hz, 1.0f / newQ, octaves);
}

void QoMorphSvf::setCutoffDampingOffset (float hz, float newDamping, float octaves) noexcept
{
    // Set on every sub-block; the tangents only when a control has moved.
    if (hz == cutoff && newDamping == damping && octaves == offset)
        return;
    cutoff = hz;
    damping = newDamping;
    offset = octaves;
    updateOffsrCf();
    update();
}

void QoMorphSvf::updateOffsrCf() noexcept
{
    // With no offset, channel 1 follows the cutoff exactly, with no clamping to 20 Hz or the
    // ceiling.
    if (offset == 0.0f)
    {
        offsetCutoff = cutoff;
        return;
    }

    // This is 2^offset: 1000 Hz at -1 octave gives 500 Hz, and 1000 Hz at +6 gives 64000, clamped
    // to the ceiling.
    const auto shifted = cutoff * std::pow (offset > 0.0f ? 2.0f : 0.5f, std::abs (offset));
    offsetCutoff = shifted < 20.0f ? 20.0f : std::min (shifted, cutoffCeiling);
}

void QoMorphSvf::setMorphFactor (float morph) noexcept
{
    const auto rise = [] (float v) { return juce::jlimit (0.0f, 1.0f, v); };

    // A morph of 0.75 gives band 0.5 and high 0.5; one of 0.25 gives low 0.5 and band 0.5.
    if (morph >= 1.0f)
    {
        lowPassWeight = 0.0f;
        bandPassWeight = 0.0f;
        highPassWeight = 1.0f;
    }
    else if (morph > 0.5f)
    {
        lowPassWeight = 0.0f;
        bandPassWeight = std::min (1.0f - 2.0f * (morph - 0.5f), 1.0f);
        highPassWeight = rise (2.0f * (morph - 0.5f));
    }
    else if (morph == 0.5f)
    {
        lowPassWeight = 0.0f;
        bandPassWeight = 1.0f;
        highPassWeight = 0.0f;
    }
    else if (morph < 0.5f && morph != 0.0f)
    {
        // A negative morph lands here and, through the min and clamp, gives a pure low-pass.
        lowPassWeight = std::min (1.0f - 2.0f * morph, 1.0f);
        bandPassWeight = rise (2.0f * morph);
        highPassWeight = 0.0f;
    }
    else // 0 or NaN
    {
        lowPassWeight = 1.0f;
        bandPassWeight = 0.0f;
        highPassWeight = 0.0f;
    }
}

float QoMorphSvf::tanTerm (float hz) const noexcept
{
    const auto normalised = CutoffLimit::normalised ((double) hz, std::max ((double) sampleRate, 1000.0));
    return (float) std::tan (juce::MathConstants<double>::pi * normalised);
}

void QoMorphSvf::update() noexcept
{
    const auto k = damping;
    // h is worked out in double and rounded once to float.
    const auto normaliser = [k] (float g) { return (float) (1.0 / ((double) g * g + (double) k * g + 1.0)); };

    const auto g0 = tanTerm (cutoff);
    coefficients[0] = { g0, normaliser (g0), k };

    if (offset != 0.0f)
    {
        const auto g1 = tanTerm (offsetCutoff);
        coefficients[1] = { g1, normaliser (g1), k };
    }
    else
    {
        // Channel 1 reuses channel 0's coefficients, saving a second tangent.
        coefficients[1] = coefficients[0];
    }
}

QoMorphSvf::StereoRun QoMorphSvf::beginRun() const noexcept
{
    const auto& [g0, h0, k0] = coefficients[0];
    const auto& [g1, h1, k1] = coefficients[1];
    StereoRun run;
    run.g = _mm_setr_ps (g0, g1, 0.0f, 0.0f);
    run.h = _mm_setr_ps (h0, h1, 0.0f, 0.0f);
    run.kPlusG = _mm_setr_ps (k0 + g0, k1 + g1, 0.0f, 0.0f);
    run.gh = _mm_setr_ps (g0 * h0, g1 * h1, 0.0f, 0.0f);
    // Precomputes the coefficient of s1 inside the tanh, the same value processSample forms per
    // sample.
    run.a = _mm_sub_ps (_mm_set1_ps (1.0f), _mm_mul_ps (run.gh, run.kPlusG));
    run.lowPass = _mm_set1_ps (lowPassWeight);
    run.bandPass = _mm_set1_ps (bandPassWeight);
    run.highPass = _mm_set1_ps (highPassWeight);
    // A mono filter has one state, so front and back are the same and both lanes start from it;
    // lanes 2 and 3 start at zero and are never kept.
    run.s1 = _mm_setr_ps (state1.front(), state1.back(), 0.0f, 0.0f);
    run.s2 = _mm_setr_ps (state2.front(), state2.back(), 0.0f, 0.0f);
    return run;
}

void QoMorphSvf::finishRun (const StereoRun& run) noexcept
{
    // Mono keeps only lane 0, so lane 1's copy of the mono state is dropped.
    const auto kept = (std::ptrdiff_t) std::min (state1.size(), (size_t) maxChannels);
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, run.s1);
    std::copy (lanes, lanes + kept, state1.begin());
    _mm_store_ps (lanes, run.s2);
    std::copy (lanes, lanes + kept, state2.begin());
    snapToZero();
}

void QoMorphSvf::processStereo (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                size_t numSamples) noexcept
{
    auto run = beginRun();
    for (size_t i = 0; i < numSamples; ++i)
    {
        // Puts the left sample in lane 0 and the right in lane 1.
        const auto y = run.processSample (_mm_unpacklo_ps (_mm_load_ss (inLeft + i), _mm_load_ss (inRight + i)));
        _mm_store_ss (outLeft + i, y);
        // Moves lane 1 to lane 0 for the scalar store of the right output.
        _mm_store_ss (outRight + i, _mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
    }
    finishRun (run);
}

void QoMorphSvf::snapToZero() noexcept
{
    for (auto* states : { &state1, &state2 })
        for (auto& s : *states)
            if (s >= -1.0e-8f && s <= 1.0e-8f)
                s = 0.0f;
}
