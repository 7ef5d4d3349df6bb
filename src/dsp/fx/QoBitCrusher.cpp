/*
 * Reduces word length in place on the first two channels. Each block takes one smoothed bit factor
 * and looks up the levels and step from two tables. It scales the signal by the quality gain,
 * quantises each sample by the current mode, then applies the inverse gain. The delta-sigma modes
 * keep an integrator and a last-output state per channel across blocks, and these leak toward zero
 * once the output falls quiet.
 */
#include "dsp/fx/QoBitCrusher.h"

QoBitCrusher::QoBitCrusher()
{
    auto bits = [] (float x) { return std::floor (15.5f * x + 1.0f); };
    // Example: factor 0.5 gives floor(8.75) = 8 bits, so levels are 2^7 = 128 and the step is
    // 2^-8; factor 0 gives 1 bit, levels 1 and step 0.5.
    levelTable.initialise ([bits] (float x) { return std::pow (2.0f, bits (x) - 1.0f); }, 0.0f, 1.0f, 128);
    stepTable.initialise ([bits] (float x) { return std::pow (2.0f, -bits (x)); }, 0.0f, 1.0f, 128);
    qualityGain.setGainLinear (1.0f);
    inverseQualityGain.setGainLinear (1.0f);
}

void QoBitCrusher::setQualityFactor (float quality) noexcept
{
    const auto q = juce::jlimit (1.0e-6f, 1.0f, quality);
    const auto floorGain = quantizeMode == nearest ? 0.85f : 0.33f;
    const auto range = quantizeMode == nearest ? 0.14999998f : 0.66999996f;
    // range + floorGain is within float rounding of 1, so q = 1 gives unity gain. In first-order
    // mode, q = 0.25 gives 0.67 · 0.125 + 0.33 ≈ 0.414, which is undone afterwards by about 2.42.
    const auto v = juce::jmax (0.2f, range * q * std::sqrt (q) + floorGain);
    qualityGain.setGainLinear (v);
    inverseQualityGain.setGainLinear (1.0f / v);
}

void QoBitCrusher::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    noiseSize = spec.maximumBlockSize;
    noise.allocate (noiseSize, true);
    qualityGain.prepare (spec);
    qualityGain.setRampDurationSeconds (0.01);
    inverseQualityGain.prepare (spec);
    inverseQualityGain.setRampDurationSeconds (0.01);
    reset();
}

void QoBitCrusher::reset()
{
    // Only one smoothed value is taken per block, so the bit ramp lasts floor(0.0001 · rate)
    // blocks, which is 4 at 44.1 kHz.
    bitSmoother.reset ((int) std::floor (0.0001f * sampleRate));
    // The noise-shaping loops start empty, or a reset would let old error play on.
    integrator1 = integrator2 = lastQuantized = {};
    random.setSeed (randomSeed);
    // Both gains return to unity, so a quality factor set before reset has to be set again.
    qualityGain.setGainLinear (1.0f);
    qualityGain.reset();
    inverseQualityGain.setGainLinear (1.0f);
    inverseQualityGain.reset();
}

float QoBitCrusher::processNormalQuantize (float sample, float step, float levels) noexcept
{
    if (std::abs (sample) < 0.005f)
        return 0.0f;
    return std::floor (sample * levels + 0.5f) * step;
}

float QoBitCrusher::processDeltaSigma (float sample, float dither, float levels, float step, int channel) noexcept
{
    if (std::abs (sample) < 0.005f)
        sample = dither = 0.0f;
    const auto c = (size_t) channel;
    integrator1[c] += sample - lastQuantized[c];
    // Rounding works in levels per unit, while the output is scaled by step, which process passes
    // in as 1 / levels.
    lastQuantized[c] = std::floor ((dither + integrator1[c]) * levels + 0.5f) * step;
    return lastQuantized[c];
}

float QoBitCrusher::process2ndOdrDeltaSigma (float sample, float levels, float step, int channel, float threshold) noexcept
{
    if (std::abs (sample) < threshold)
        sample = 0.0f;
    const auto c = (size_t) channel;
    integrator1[c] += sample - lastQuantized[c];
    integrator2[c] += integrator1[c] - lastQuantized[c];
    lastQuantized[c] = std::floor (integrator2[c] * levels + 0.5f) * step;
    return lastQuantized[c];
}

void QoBitCrusher::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    // Only the first n samples are processed, with n limited to the prepared noise size, and only
    // the first two channels.
    const auto n = juce::jmin (block.getNumSamples(), noiseSize);
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());
    auto work = block.getSubsetChannelBlock (0, numChannels).getSubBlock (0, n);

    if (quantizeMode != secondOrder)
        for (size_t i = 0; i < n; ++i)
            noise[i] = (random.nextFloat() - 0.5f) * 2.0f * 0.00001526f;

    const auto bitFactor = juce::jlimit (0.0f, 1.0f, bitSmoother.getNextValue());
    const auto levels = levelTable.processSample (bitFactor);
    const auto step = stepTable.processSample (bitFactor);
    const auto invLevels = 1.0f / levels;

    juce::dsp::ProcessContextReplacing<float> workContext (work);
    qualityGain.process (workContext);

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* x = work.getChannelPointer (ch);
        const auto c = (int) ch;
        switch (quantizeMode)
        {
            case firstOrder:
                for (size_t i = 0; i < n; ++i)
                    x[i] = processDeltaSigma (x[i], noise[i], levels, invLevels, c);
                break;
            case secondOrder:
                for (size_t i = 0; i < n; ++i)
                    x[i] = process2ndOdrDeltaSigma (x[i], levels, invLevels, c, 0.009f);
                break;
            case nearest:
                for (size_t i = 0; i < n; ++i)
                    x[i] = std::floor (x[i] / step + 0.5f + noise[i]) * step;
                break;
            default: break;
        }
    }

    inverseQualityGain.process (workContext);

    // Leak the loop states toward 0 once the output is quiet, and flush denormals.
    const auto leak1 = quantizeMode == firstOrder ? 0.98f : 0.9f;
    auto flush = [] (float& v) { if (std::abs (v) <= 1.0e-8f) v = 0.0f; };
    for (size_t c = 0; c < 2; ++c)
    {
        flush (integrator1[c]);
        flush (integrator2[c]);
        flush (lastQuantized[c]);
        // On a quiet channel, integrator2 keeps 0.9 of its value per block. integrator1 keeps 0.98
        // in first-order mode and 0.9 otherwise.
        if (std::abs (lastQuantized[c]) < 0.01f)
        {
            integrator2[c] *= 0.9f;
            integrator1[c] *= leak1;
        }
    }
    // Clearing the states here means a switch from nearest to a delta-sigma mode starts with empty
    // loops.
    if (quantizeMode == nearest)
        integrator1 = integrator2 = lastQuantized = {};
}
