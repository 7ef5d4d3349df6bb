/*
 * Phase ramp from 0 to 1 for the effect LFOs. prepare derives the per-rate values and ramp
 * lengths, then resets. process writes channel 0 through writeRamp, adds the phase offset when
 * there is one, and derives channel 1 from channel 0. phase carries over from block to block. The
 * frequency smoother holds cycles per sample (Hz / sample rate), so setFrequency needs
 * invSampleRate from prepare to be meaningful.
 */
#include "dsp/fx/QoStereoPhasor.h"

namespace
{
// The lowest sample rate prepare accepts, which bounds invSampleRate.
constexpr float minRate = 1000.0f;
// The single-precision constant times the rate in double truncates to 479 at 48 kHz.
constexpr float offsetRampSeconds = 0.01f;

inline float wrapUnit (float x) noexcept
{
    // -1e-9 - floor(-1e-9) rounds to 1 in single precision: keep the result below 1.
    const auto r = x - std::floor (x);
    return r < 1.0f ? r : 0.0f;
}
} // namespace

QoStereoPhasor::QoStereoPhasor()
{
    // Zero-length ramps let targets set before prepare take effect without gliding.
    freqSmoother.reset (0);
    stereoOffsetSmoother.reset (0);
    phaseOffsetSmoother.reset (0);
}

void QoStereoPhasor::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = juce::jmax ((float) spec.sampleRate, minRate);
    invSampleRate = 1.0f / sampleRate;
    // For example, 48 kHz at 120 bpm gives 24000 samples per beat.
    samplesPerBeat = 60.0f * sampleRate / bpm;
    // The default 0.0003 s at 48 kHz is 14.4, which becomes 14 steps.
    freqRampSteps = (int) std::floor ((double) freqRampSeconds * (double) sampleRate);
    offsetRampSteps = (int) ((double) sampleRate * (double) offsetRampSeconds);
    freqSmoother.reset (freqRampSteps);
    stereoOffsetSmoother.reset (offsetRampSteps);
    phaseOffsetSmoother.reset (offsetRampSteps);
    reset();
}

void QoStereoPhasor::reset() noexcept
{
    phase = 0.0f;
    // Keeps every target but drops any glide in progress.
    freqSmoother.setCurrentAndTargetValue (freqSmoother.getTargetValue());
    stereoOffsetSmoother.setCurrentAndTargetValue (stereoOffsetSmoother.getTargetValue());
    phaseOffsetSmoother.setCurrentAndTargetValue (phaseOffsetSmoother.getTargetValue());
}

void QoStereoPhasor::setBpm (float newBpm) noexcept
{
    bpm = juce::jmax (newBpm, 10.0f);
    samplesPerBeat = 60.0f * sampleRate / bpm;
}

void QoStereoPhasor::setPhaseOffset (float offset) noexcept
{
    if (offset == phaseOffset)
        return;
    phaseOffset = juce::jlimit (0.0f, 0.9999f, offset);
    phaseOffsetSmoother.setTargetValue (phaseOffset);
}

void QoStereoPhasor::setStereoOffset (float offset) noexcept
{
    stereoOffset = offset;
    stereoOffsetSmoother.setTargetValue (offset);
}

void QoStereoPhasor::writeRamp (float* out, int numSamples) noexcept
{
    int i = 0;
    // Every sample of this block takes the next smoothed increment and is wrapped with fmod.
    if (freqSmoother.isSmoothing())
    {
        // A glide that ends inside the block keeps the per-sample path to its end.
        for (; i < numSamples; ++i)
            out[i] = phase = std::fmod (phase + freqSmoother.getNextValue(), 1.0f);
        return;
    }

    const auto inc = freqSmoother.getTargetValue();
    // Each lane is computed from the phase at the start of its group of four. For example, phase
    // 0.5 with increment 0.25 gives 0.75, 1.0, 0.25 and 0.5, and phase continues from 0.5.
    for (; i + 4 <= numSamples; i += 4)
    {
        // Each lane is wrapped once; a lane exactly at 1 stays 1.
        for (int k = 0; k < 4; ++k)
        {
            const auto v = phase + inc * (float) (k + 1);
            out[i + k] = v > 1.0f ? v - 1.0f : v;
        }
        phase = out[i + 3];
    }
    // Up to three remaining samples use the same fmod wrap as the gliding path.
    for (; i < numSamples; ++i)
        out[i] = phase = std::fmod (phase + inc, 1.0f);
}

bool QoStereoPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    if (numSamples >= 1 && block.getNumChannels() > 0)
    {
        auto* left = block.getChannelPointer (0);
        writeRamp (left, numSamples);

        // The phase-offset smoother advances only here, once per sample, and only while it glides
        // or has a nonzero target.
        if (phaseOffsetSmoother.isSmoothing() || phaseOffsetSmoother.getTargetValue() > 0.0f)
            for (int i = 0; i < numSamples; ++i)
                left[i] = wrapUnit (left[i] + phaseOffsetSmoother.getNextValue());

        if (block.getNumChannels() == 2)
        {
            auto* right = block.getChannelPointer (1);
            // The stereo smoother advances only in two-channel blocks, so a mono owner leaves its
            // glide unfinished.
            if (stereoOffsetSmoother.isSmoothing())
            {
                // Floor-based wrap: a negative offset lands in [0, 1) too.
                for (int i = 0; i < numSamples; ++i)
                    right[i] = wrapUnit (left[i] + stereoOffsetSmoother.getNextValue());
            }
            else if (stereoOffsetSmoother.getTargetValue() == 0.0f)
            {
                // With a zero offset the right channel is an exact copy of the left.
                std::copy (left, left + numSamples, right);
            }
            else
            {
                // A steady offset wrapped once into [0, 1): one compare per sample.
                const auto offset = wrapUnit (stereoOffsetSmoother.getTargetValue());
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto v = left[i] + offset;
                    right[i] = v >= 1.0f ? v - 1.0f : v;
                }
            }
        }
    }
    // A phase left at exactly 1 by the four-lane path returns to 0 here.
    phase -= std::floor (phase);
    return true;
}
