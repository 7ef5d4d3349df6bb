#include "host/PluginHost.h"
#include "support/IgnoreXErrors.h"
#include "support/ScopedHome.h"
#include <gtest/gtest.h>

namespace
{
constexpr int masterIn = 5;

juce::File settingsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config/QO-Plugins/QO-Vantor free");
}

juce::PropertiesFile settingsFile()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "QO-Vantor free";
    options.filenameSuffix = "ini";
    options.folderName = settingsFolder().getFullPathName();
    return juce::PropertiesFile (options);
}

void storeScale (double scale)
{
    auto settings = settingsFile();
    settings.setValue ("window_scalefactor", scale);
    settings.saveIfNeeded();
}

// The host's view of the plug-in's editor: sized from the view as the host opens it,
// then (when asked) in a window on the desktop, where host resizes reach the plug-in.
struct HostedEditor
{
    explicit HostedEditor (PluginHost& host, bool onDesktop = true)
        : editor ((ignoreXErrors(), host.plugin().createEditorIfNeeded()))
    {
        if (! onDesktop)
            return;
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (50);
    }

    ~HostedEditor()
    {
        // JUCE's host-side window embedding queues callbacks that hold it by a plain pointer
        // while it holds the plug-in's window: once it has let the window go it queues no
        // more, and it goes after those queued before have run.
        if (auto* embedding = findEmbedding())
            embedding->removeClient();
        EXPECT_TRUE (awaitPostedMessages());
        delete editor;
    }

    juce::XEmbedComponent* findEmbedding() const
    {
        for (auto* child : editor->getChildren())
            if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (child))
                return embedding;
        return nullptr;
    }

    [[nodiscard]] juce::Point<int> size() const { return { editor->getWidth(), editor->getHeight() }; }

    juce::AudioProcessorEditor* editor;
};
} // namespace

// The size the view reports when the host opens it. (A host that then re-checks the size
// constraint gets 525 x 317 at the minimum: JUCE's wrapper rounds the height that the
// aspect ratio gives 525 up.)
TEST (HostEditor, opensAtTheStoredScale)
{
    const ScopedHome home;
    struct Case
    {
        double scale;
        juce::Point<int> size;
    };
    const Case cases[] = { { 1.0, { 955, 576 } }, { 1.3, { 1241, 748 } }, { 0.3, { 525, 316 } } };
    for (const auto& c : cases)
    {
        storeScale (c.scale);
        PluginHost host;
        HostedEditor hosted (host, false);
        EXPECT_EQ (hosted.size(), c.size) << "scale " << c.scale;
    }
}

TEST (HostEditor, hostResizesWithinTheLimitsAndAspect)
{
    const ScopedHome home;
    storeScale (1.0);
    PluginHost host;
    HostedEditor hosted (host);

    struct Case
    {
        int width, height;
    };
    for (const auto& c : { Case { 200, 100 }, Case { 1500, 905 }, Case { 6000, 5000 } })
    {
        hosted.editor->setSize (c.width, c.height);
        const auto withinLimits = [] (juce::Point<int> s)
        { return s.x >= 525 && s.x <= 3820 && std::abs ((double) s.x / s.y - 955.0 / 576.0) <= 0.01; };
        EXPECT_TRUE (pumpUntil ([&] { return withinLimits (hosted.size()); })) << c.width << " x " << c.height;
        const auto size = hosted.size();
        EXPECT_GE (size.x, 525) << c.width;
        EXPECT_LE (size.x, 3820) << c.width;
        EXPECT_NEAR ((double) size.x / size.y, 955.0 / 576.0, 0.01) << size.x << " x " << size.y;
    }
}

TEST (HostEditor, closingStoresTheSizeAndReopeningRestoresIt)
{
    const ScopedHome home;
    storeScale (1.0);
    PluginHost host;
    juce::Point<int> closedAt;
    {
        HostedEditor hosted (host);
        hosted.editor->setSize (1500, 905);
        pumpMessages (30);
        closedAt = hosted.size();
    }

    auto settings = settingsFile();
    EXPECT_EQ (settings.getIntValue ("window_width"), closedAt.x);
    EXPECT_EQ (settings.getIntValue ("window_height"), closedAt.y);
    EXPECT_NEAR (settings.getDoubleValue ("window_scalefactor"), closedAt.x / 955.0, 1e-5);

    HostedEditor reopened (host);
    EXPECT_EQ (reopened.size(), closedAt);
}

TEST (HostEditor, stateLoadsWhileTheEditorIsOpenKeepEverythingIntact)
{
    const ScopedHome home;
    storeScale (1.0);
    PluginHost source;
    source.parameterAt (masterIn)->setValueNotifyingHost (0.8f);
    const auto state = source.saveState();

    PluginHost host;
    host.prepare();
    HostedEditor hosted (host);
    for (int i = 0; i < 3; ++i)
    {
        host.loadState (state);
        pumpMessages (150);
    }
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (host.parameterAt (masterIn)->getValue() - 0.8f) <= 1e-6f; })) << "the host hears the loaded value";
    EXPECT_NEAR (host.parameterAt (masterIn)->getValue(), 0.8f, 1e-6f);
    auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.25f);
    host.render (buffer);
    EXPECT_TRUE (std::isfinite (buffer.getMagnitude (0, buffer.getNumSamples())));
    EXPECT_EQ (hosted.size(), juce::Point<int> (955, 576));
}
