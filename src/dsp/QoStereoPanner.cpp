/*
 * Implements the panner. Each pan or rule change recomputes the left and right targets through
 * gainsFor, and two linear smoothed volumes glide to those targets over rampSeconds. process
 * scales each channel of a stereo block by its volume and the caller's gain.
 */
#include "dsp/QoStereoPanner.h"

namespace
{
constexpr double rampSeconds = 0.05;
}

QoStereoPanner::QoStereoPanner() noexcept
{
    // The targets are set before reset, so the volumes start at the centre gains instead of
    // gliding up from 0.
    update();
    reset();
}

void QoStereoPanner::setRule (Rule newRule) noexcept
{
    rule = newRule;
    update();
}

void QoStereoPanner::setPan (float newPan) noexcept
{
    const auto limited = juce::jlimit (-1.0f, 1.0f, newPan);
    if (limited == pan)
        return; // the volumes already aim at it
    pan = limited;
    update();
}

void QoStereoPanner::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // Resetting recounts the 50 ms ramp in samples of the new rate. It also jumps both volumes to
    // their targets, which cuts off any glide in progress.
    reset();
}

void QoStereoPanner::reset() noexcept
{
    for (auto& volume : volumes)
        volume.reset (sampleRate, rampSeconds);
}

std::array<float, 2> QoStereoPanner::gainsFor (Rule panRule, float panPosition) noexcept
{
    // JUCE's arithmetic, so the gains are its gains.
    const auto normalisedPan = 0.5f * (panPosition + 1.0f);
    float left = 0.0f, right = 0.0f, boost = 0.0f;
    switch (panRule)
    {
        case Rule::balanced:
            // Balanced at pan 0.5: normalisedPan is 0.75, left is min(0.5, 0.25) * 2 = 0.5 and
            // right is min(0.5, 0.75) * 2 = 1.
            left = juce::jmin (0.5f, 1.0f - normalisedPan);
            right = juce::jmin (0.5f, normalisedPan);
            boost = 2.0f;
            break;
        case Rule::squareRoot3dB:
            // At pan 0 both sides are sqrt(0.5) * sqrt(2) = 1. At pan 1 the left is 0 and the
            // right is sqrt(2), about 1.414.
            left = std::sqrt (1.0f - normalisedPan);
            right = std::sqrt (normalisedPan);
            boost = std::sqrt (2.0f);
            break;
    }
    return { left * boost, right * boost };
}

void QoStereoPanner::update() noexcept
{
    const auto gains = gainsFor (rule, pan);
    volumes[0].setTargetValue (gains[0]);
    volumes[1].setTargetValue (gains[1]);
}

void QoStereoPanner::process (juce::dsp::AudioBlock<float>& block, float gain) noexcept
{
    const auto numSamples = block.getNumSamples();
    // Such blocks do not advance the volumes, so a later stereo block resumes any glide where it
    // stopped.
    if (block.getNumChannels() != 2)
    {
        if (gain != 1.0f)
            block.multiplyBy (gain);
        return;
    }

    for (size_t ch = 0; ch < 2; ++ch)
    {
        auto& volume = volumes[ch];
        auto* samples = block.getChannelPointer (ch);
        if (volume.isSmoothing())
        {
            // Each channel advances its own ramp by exactly numSamples steps, which keeps left and
            // right in step.
            for (size_t i = 0; i < numSamples; ++i)
                samples[i] *= volume.getNextValue();
            if (gain != 1.0f)
                juce::FloatVectorOperations::multiply (samples, gain, numSamples);
        }
        else if (const auto factor = volume.getTargetValue() * gain; factor != 1.0f)
        {
            juce::FloatVectorOperations::multiply (samples, factor, numSamples);
        }
    }
}
