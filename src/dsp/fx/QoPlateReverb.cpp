/*
 * Runs the plate reverb on at most two channels. prepare readies the diffuser, tank and mixer for
 * two channels and lays out the dry and stereo work blocks. process copies the input into the
 * stereo block, passes it through the diffuser and then the tank, writes it back, and lets the
 * mixer blend in the stored dry signal.
 */
#include "dsp/fx/QoPlateReverb.h"

QoPlateReverb::QoPlateReverb()
{
    mixer.setMixingRule (QoDryWetMixingRule::squareRoot3dB);
    mixer.setWetMixProportion (0.5f);
}

void QoPlateReverb::prepare (const juce::dsp::ProcessSpec& spec)
{
    const juce::dsp::ProcessSpec stereo { spec.sampleRate, spec.maximumBlockSize, 2 };
    diffuser.prepare (stereo);
    tank.prepare (stereo);
    dryBlock = juce::dsp::AudioBlock<float> (dryStorage, 2, spec.maximumBlockSize);
    stereoBlock = juce::dsp::AudioBlock<float> (stereoStorage, 2, spec.maximumBlockSize);
    mixer.prepare (stereo);
    mixer.setDryBlock (dryBlock);
}

void QoPlateReverb::reset()
{
    diffuser.reset();
    tank.reset();
    mixer.reset();
}

void QoPlateReverb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0)
        return;

    // Only the first n samples, up to the prepared maximum block size, are processed. Channels
    // past the second are left as they are.
    const auto n = juce::jmin (block.getNumSamples(), stereoBlock.getNumSamples());
    auto io = block.getSubsetChannelBlock (0, juce::jmin ((size_t) 2, block.getNumChannels())).getSubBlock (0, n);
    mixer.pushDrySamples (io);

    auto wet = stereoBlock.getSubBlock (0, n);
    if (io.getNumChannels() == 2)
        wet.copyFrom (io);
    else
    {
        wet.getSingleChannelBlock (0).copyFrom (io);
        wet.getSingleChannelBlock (1).copyFrom (io);
    }
    juce::dsp::ProcessContextReplacing<float> wetContext (wet);
    diffuser.process (wetContext);
    tank.process (wetContext);

    // A mono result is the average of the two reverberated channels, (L + R) / 2.
    if (io.getNumChannels() == 2)
        io.copyFrom (wet);
    else
        io.replaceWithSumOf (wet.getSingleChannelBlock (0), wet.getSingleChannelBlock (1)).multiplyBy (0.5f);
    mixer.mixWetSamples (io);
}
