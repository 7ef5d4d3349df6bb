#include "host/PluginHost.h"
#include <gtest/gtest.h>

TEST (HostIdentity, bundleDescribesThePlugin)
{
    const auto description = PluginHost::describe();
    EXPECT_EQ (description.name, "QO-Vantor free");
    EXPECT_EQ (description.manufacturerName, "QO-Plugins");
    EXPECT_EQ (description.version, "1.1.0");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.pluginFormatName, "VST3");
}

TEST (HostIdentity, instanceAnswersAsAnEffect)
{
    PluginHost host;
    auto& plugin = host.plugin();
    EXPECT_EQ (plugin.getName(), "QO-Vantor free");
    EXPECT_FALSE (plugin.acceptsMidi());
    EXPECT_FALSE (plugin.producesMidi());
    EXPECT_TRUE (plugin.hasEditor());
    EXPECT_GT (plugin.getTailLengthSeconds(), 1.0e6);
}

TEST (HostBuses, defaultLayoutAndAcceptedLayouts)
{
    PluginHost host;
    auto& plugin = host.plugin();
    ASSERT_EQ (plugin.getBusCount (true), 2);
    ASSERT_EQ (plugin.getBusCount (false), 1);
    EXPECT_EQ (plugin.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (plugin.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin.getChannelLayoutOfBus (true, 1), juce::AudioChannelSet::mono());
    EXPECT_EQ (plugin.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());

    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set mainIn, sidechain, out;
        bool accepted;
    };
    const Case cases[] = {
        { Set::stereo(), Set::mono(), Set::stereo(), true },
        { Set::mono(), Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::disabled(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::stereo(), true },
        { Set::createLCR(), Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), Set::mono(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.mainIn);
        layout.inputBuses.add (c.sidechain);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin.checkBusesLayoutSupported (layout), c.accepted)
            << c.mainIn.getDescription() << " + " << c.sidechain.getDescription() << " -> " << c.out.getDescription();
    }
}
