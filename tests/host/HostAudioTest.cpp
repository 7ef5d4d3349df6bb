#include "host/PluginHost.h"
#include <gtest/gtest.h>

namespace
{
juce::AudioProcessor::BusesLayout layoutOf (juce::AudioChannelSet mainIn, juce::AudioChannelSet sidechain)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (mainIn);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    return layout;
}

// With the filter switched off the plug-in's path is the input delayed by the filter's
// latency, once the 8 ms fade from the filtered path has run.
void switchFilterOff (PluginHost& host)
{
    host.parameterAt (0)->setValueNotifyingHost (0.0f);
}

// Renders each channel's first value for a while, so that a constant buffer rendered
// next comes out constant: the fade has run and the delay holds the same value.
void settleOn (PluginHost& host, const juce::AudioBuffer<float>& buffer)
{
    for (int block = 0; block < 4; ++block)
    {
        juce::AudioBuffer<float> warmUp (buffer.getNumChannels(), PluginHost::defaultBlock);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            juce::FloatVectorOperations::fill (warmUp.getWritePointer (ch),
                                               buffer.getNumSamples() > 0 ? buffer.getSample (ch, 0) : 0.0f,
                                               warmUp.getNumSamples());
        host.render (warmUp);
    }
}

void expectOutput (const juce::AudioBuffer<float>& buffer, int channel, float expected)
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (channel), buffer.getNumSamples());
    EXPECT_EQ (range.getStart(), expected) << "channel " << channel;
    EXPECT_EQ (range.getEnd(), expected) << "channel " << channel;
}
} // namespace

TEST (HostAudio, audioPassesThroughAndIsLimitedToTwenty)
{
    PluginHost host;
    switchFilterOff (host);
    host.prepare();

    const std::pair<float, float> cases[] = { { 0.25f, 0.25f }, { -0.5f, -0.5f }, { 19.5f, 19.5f }, { 30.0f, 20.0f }, { -30.0f, -20.0f } };
    for (const auto& [in, out] : cases)
    {
        auto buffer = host.constantBuffer (PluginHost::defaultBlock, in);
        settleOn (host, buffer);
        host.render (buffer);
        expectOutput (buffer, 0, out);
        expectOutput (buffer, 1, out);
    }
}

TEST (HostAudio, emptyAndShortBlocksAndMissingPlayHead)
{
    PluginHost host;
    switchFilterOff (host);
    host.prepare();
    auto empty = host.constantBuffer (0, 0.0f);
    host.render (empty);

    host.playHead.hasPosition = false;
    for (int length : { 1, 7, PluginHost::defaultBlock })
    {
        auto buffer = host.constantBuffer (length, 0.5f);
        settleOn (host, buffer);
        host.render (buffer);
        expectOutput (buffer, 0, 0.5f);
    }
}

TEST (HostAudio, sidechainNeverReachesTheOutput)
{
    // Channel 0 carries the main input when there is one; the sidechain comes next and
    // shares its memory with an output channel. A mono main input reaches both sides.
    struct Case
    {
        juce::AudioChannelSet mainIn;
        float left, right;
    };
    for (const auto& c : { Case { juce::AudioChannelSet::mono(), 0.5f, 0.5f }, Case { juce::AudioChannelSet::disabled(), 0.0f, 0.0f } })
    {
        PluginHost host;
        switchFilterOff (host);
        ASSERT_TRUE (host.setLayout (layoutOf (c.mainIn, juce::AudioChannelSet::mono())));
        host.prepare();

        juce::AudioBuffer<float> buffer (2, PluginHost::defaultBlock);
        const auto sidechainChannel = c.mainIn.size();
        buffer.clear();
        if (sidechainChannel == 1)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5f, buffer.getNumSamples());
        juce::FloatVectorOperations::fill (buffer.getWritePointer (sidechainChannel), 0.9f, buffer.getNumSamples());
        settleOn (host, buffer);
        host.render (buffer);
        expectOutput (buffer, 0, c.left);
        expectOutput (buffer, 1, c.right);
    }
}
