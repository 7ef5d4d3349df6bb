/*
 * Blends a processed block with its dry input using gains sqrt(1 - m) and sqrt(m) that glide
 * linearly over 50 ms. pushDrySamples stores the dry input in a QoBlockDelay. After processing,
 * mixWetSamples scales the wet block, reads the delayed dry samples into the scratch dryBuffer,
 * scales them and adds them in. A gain resting at 1 or 0 skips its work.
 */
#include "dsp/QoBlockDryWetMixer.h"

namespace
{
constexpr double rampSeconds = 0.05;
}

void QoBlockDryWetMixer::prepare (const juce::dsp::ProcessSpec& spec, int maxLatencySamples)
{
    sampleRate = spec.sampleRate;
    const auto maxBlock = (int) spec.maximumBlockSize;
    dryDelay.prepare (maxLatencySamples, maxBlock);
    dryBuffer.setSize (QoBlockDelay::maxChannels, maxBlock);
    reset();
}

void QoBlockDryWetMixer::reset()
{
    dryVolume.reset (sampleRate, rampSeconds);
    wetVolume.reset (sampleRate, rampSeconds);
    dryDelay.reset();
}

void QoBlockDryWetMixer::setWetMixProportion (float proportion) noexcept
{
    const auto mix = juce::jlimit (0.0f, 1.0f, proportion);
    // wetProportion starts at -1, so the first call always sets the targets. For example, m = 0.25
    // gives a dry gain of sqrt(0.75) ≈ 0.866 and a wet gain of 0.5.
    if (mix == wetProportion)
        return; // set every block; the square roots only on a change
    wetProportion = mix;
    dryVolume.setTargetValue (std::sqrt (1.0f - mix));
    wetVolume.setTargetValue (std::sqrt (mix));
}

bool QoBlockDryWetMixer::dryIsSilent() const noexcept
{
    return ! dryVolume.isSmoothing() && dryVolume.getTargetValue() == 0.0f;
}

void QoBlockDryWetMixer::pushDrySamples (const juce::dsp::AudioBlock<const float>& dry) noexcept
{
    // Undelayed and silent, this block's dry samples are never read.
    if (dryDelay.getDelay() > 0 || ! dryIsSilent())
        dryDelay.push (dry);
}

void QoBlockDryWetMixer::mixWetSamples (juce::dsp::AudioBlock<float> wet) noexcept
{
    if (wetVolume.isSmoothing() || wetVolume.getTargetValue() != 1.0f)
        wet.multiplyBy (wetVolume);

    if (dryIsSilent())
        return;

    // Dry is added to at most dryBuffer's channels. The wet block must be no longer than the
    // maximum block size given to prepare.
    const auto numChannels = juce::jmin (wet.getNumChannels(), (size_t) dryBuffer.getNumChannels());
    auto dry = juce::dsp::AudioBlock<float> (dryBuffer).getSubsetChannelBlock (0, numChannels)
                                                       .getSubBlock (0, wet.getNumSamples());
    dryDelay.readDelayed (dry);
    dry.multiplyBy (dryVolume);
    wet.getSubsetChannelBlock (0, numChannels).add (dry);
}
