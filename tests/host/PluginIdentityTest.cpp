#include <JuceHeader.h>
#include <gtest/gtest.h>

TEST (HostIdentity, bundleDescribesThePlugin)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, QO_VST3_BUNDLE_PATH);
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0]->name, "QO-Vantor free");
    EXPECT_EQ (found[0]->manufacturerName, "QO-Plugins");
    EXPECT_EQ (found[0]->version, "1.1.0");
}
