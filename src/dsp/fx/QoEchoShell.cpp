/*
 * Wraps a delay line in three steps per block: enter before the line, feed just before writing
 * into it, and leave after reading from it. enter must come before leave in each block, because
 * leave mixes back the dry samples that enter stored.
 */
#include "dsp/fx/QoEchoShell.h"

QoEchoShell::QoEchoShell()
{
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    inputGain.setGainLinear (1.0f);
}

void QoEchoShell::prepare (const juce::dsp::ProcessSpec& spec)
{
    ducker.prepare (spec);
    reverse.prepare (spec);
    inputGain.prepare (spec);
    dryWet.prepare (spec);
}

void QoEchoShell::reset() noexcept
{
    dryWet.reset();
    ducker.reset();
    reverse.reset();
    reverseActive = false;
    inputGain.reset();
}

void QoEchoShell::enter (juce::dsp::AudioBlock<float>& wet) noexcept
{
    // The dry copy and the ducker source are taken before the reverse, so both hear the unreversed
    // input.
    dryWet.pushDrySamples (wet);
    if (duckOn)
        ducker.pushSourceSamples (wet);

    if (reverseOn)
    {
        reverse.process (juce::dsp::ProcessContextReplacing<float> (wet));
        reverseActive = true;
    }
    else if (reverseActive)
    {
        reverseActive = false;
        // Reset once, when reverse is switched off, so switching it on again starts from a cleared
        // state.
        reverse.reset();
    }
}

void QoEchoShell::feed (juce::dsp::AudioBlock<float>& wet) noexcept
{
    inputGain.process (juce::dsp::ProcessContextReplacing<float> (wet));
}

void QoEchoShell::leave (juce::dsp::AudioBlock<float>& wet) noexcept
{
    if (duckOn)
        ducker.processBlock (wet);
    else
        ducker.reset();

    dryWet.mixWetSamples (wet);
}
