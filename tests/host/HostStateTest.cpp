#include "host/PluginHost.h"
#include "support/HostNotice.h"
#include "support/MessageLoop.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <thread>

namespace
{
constexpr int masterIn = 5, masterOut = 6;

const char* const parameterIds[] = { "A0_a0", "A0_e0", "A0_c0", "A0_d0", "A0_f0", "A0_h0", "A0_i0", "A1_a0", "A1_b0",
                                     "A1_c0", "A1_d0", "A1_e0", "A1_f0", "A1_g0", "A1_h0", "A2_a0", "A2_b0", "A2_c0",
                                     "A2_d0", "A2_e0", "A2_f0", "A2_g0", "A2_m0", "A2_n0", "dummy" };

void setParameter (PluginHost& host, int index, float normalised)
{
    host.parameterAt (index)->setValueNotifyingHost (normalised);
}

juce::String lockOf (PluginHost& host)
{
    return host.saveDocument()->getChildByName ("maintree")->getStringAttribute ("lock");
}

// A document like the default one, with the master lock and the two master gains set.
std::unique_ptr<juce::XmlElement> documentWith (PluginHost& source, double lock, double masterValue)
{
    auto document = source.saveDocument();
    document->getChildByName ("maintree")->setAttribute ("lock", lock);
    document->setAttribute ("A0_h0", masterValue);
    document->setAttribute ("A0_i0", masterValue);
    return document;
}

// When the host saw the notice toggle, in milliseconds. The plug-in tells its host from
// its own message thread, so these are the times its timer toggled it.
class NoticeLog : private juce::AudioProcessorParameter::Listener
{
public:
    explicit NoticeLog (PluginHost& host) : notice (*host.parameterAt (HostNotice::parameterIndex)), last (notice.getValue())
    {
        notice.addListener (this);
    }
    ~NoticeLog() override { notice.removeListener (this); }

    [[nodiscard]] std::vector<double> since (double from) const
    {
        const std::scoped_lock lock (mutex);
        std::vector<double> later;
        std::copy_if (toggles.begin(), toggles.end(), std::back_inserter (later), [from] (double t) { return t >= from; });
        return later;
    }

    [[nodiscard]] bool quietFor (double milliseconds) const
    {
        const std::scoped_lock lock (mutex);
        return ! toggles.empty() && juce::Time::getMillisecondCounterHiRes() - toggles.back() >= milliseconds;
    }

private:
    void parameterValueChanged (int, float value) override
    {
        const std::scoped_lock lock (mutex);
        // The host also hears of values that stay as they were (of every one after a load).
        if (value == last)
            return;
        last = value;
        toggles.push_back (juce::Time::getMillisecondCounterHiRes());
    }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& notice;
    mutable std::mutex mutex;
    float last;
    std::vector<double> toggles;
};

void expectAudioIsFinite (PluginHost& host)
{
    host.prepare();
    auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.5f);
    host.render (buffer);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
}
} // namespace

TEST (HostState, savedStateRestoresParametersAndTreesInAnotherInstance)
{
    PluginHost source;
    const std::pair<int, float> edits[] = { { 1, 0.4f }, { 2, 0.8f }, { masterIn, 0.75f }, { 7, 0.25f }, { 14, 1.0f }, { 18, 0.1f } };
    for (const auto& [index, value] : edits)
        setParameter (source, index, value);
    const auto chunk = source.saveState();

    PluginHost target;
    target.loadState (chunk);
    const auto expected = HostNotice::withoutNotice (source.parameterValues());
    const auto actual = HostNotice::withoutNotice (target.parameterValues());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-6f) << parameterIds[i];

    // The trees come back with the same properties (now text) and children.
    const auto sourceDoc = source.saveDocument();
    const auto targetDoc = target.saveDocument();
    for (auto* tag : { "maintree", "filtermain", "modmain", "fxmain", "trigseq" })
        EXPECT_TRUE (sourceDoc->getChildByName (tag)->isEquivalentTo (targetDoc->getChildByName (tag), false)) << tag;
}

TEST (HostState, chunkFramingAndDocumentLayout)
{
    PluginHost host;
    const auto chunk = host.saveChunk();
    ASSERT_GT (chunk.getSize(), 9u);
    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    ASSERT_EQ (chunk.getSize(), (size_t) length + 9);
    EXPECT_EQ (bytes[8 + length], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), (int) length);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <QOVANTORFREE ")) << text.substring (0, 80);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto document = juce::parseXML (text);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "QOVANTORFREE");
    ASSERT_EQ (document->getNumAttributes(), 27);
    EXPECT_EQ (document->getAttributeName (0), "pluginVersion");
    EXPECT_EQ (document->getAttributeName (1), "presetName");
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (document->getAttributeName (i + 2), parameterIds[i]);
    EXPECT_DOUBLE_EQ (document->getDoubleAttribute ("pluginVersion"), 1.1);
    EXPECT_TRUE (document->getStringAttribute ("presetName").isEmpty());
    EXPECT_DOUBLE_EQ (document->getDoubleAttribute ("A1_f0"), (double) 0.3f);

    juce::StringArray tags;
    for (auto* child : document->getChildIterator())
        tags.add (child->getTagName());
    EXPECT_EQ (tags, juce::StringArray ({ "maintree", "filtermain", "modmain", "fxmain", "trigseq" }));
    EXPECT_EQ (document->getChildByName ("filtermain")->getNumAttributes(), 433);
}

TEST (HostState, masterLockRulesAcrossFirstAndLaterLoads)
{
    PluginHost reference;
    PluginHost host;
    // The first load takes the stored lock, and applies the stored masters (no lock before).
    host.loadChunk (frameChunk (*documentWith (reference, 1.0, 0.9)));
    EXPECT_NEAR (host.parameterAt (masterIn)->getValue(), 0.9f, 1e-6f);
    EXPECT_EQ (lockOf (host).getDoubleValue(), 1.0);

    // A later load keeps the lock in force and, with it on, both master gains.
    auto later = documentWith (reference, 0.0, 0.1);
    later->setAttribute ("A0_c0", 0.2);
    host.loadChunk (frameChunk (*later));
    EXPECT_NEAR (host.parameterAt (masterIn)->getValue(), 0.9f, 1e-6f);
    EXPECT_NEAR (host.parameterAt (masterOut)->getValue(), 0.9f, 1e-6f);
    EXPECT_NEAR (host.parameterAt (2)->getValue(), 0.2f, 1e-6f);
    EXPECT_EQ (lockOf (host).getDoubleValue(), 1.0);

    // Without a lock, a later load's lock is ignored but its masters apply.
    PluginHost unlocked;
    unlocked.loadChunk (frameChunk (*reference.saveDocument()));
    unlocked.loadChunk (frameChunk (*documentWith (reference, 1.0, 0.2)));
    EXPECT_NEAR (unlocked.parameterAt (masterIn)->getValue(), 0.2f, 1e-6f);
    EXPECT_EQ (lockOf (unlocked).getDoubleValue(), 0.0);
}

TEST (HostState, missingParameterAttributesResetToDefaults)
{
    PluginHost host;
    setParameter (host, 1, 1.0f);
    setParameter (host, 7, 0.0f);
    setParameter (host, masterIn, 0.1f);
    auto document = host.saveDocument();
    for (auto* id : parameterIds)
        document->removeAttribute (id);
    host.loadChunk (frameChunk (*document));

    PluginHost fresh;
    const auto defaults = HostNotice::withoutNotice (fresh.parameterValues());
    const auto loaded = HostNotice::withoutNotice (host.parameterValues());
    for (std::size_t i = 0; i < defaults.size(); ++i)
        EXPECT_NEAR (loaded[i], defaults[i], 1e-6f) << parameterIds[i];
}

TEST (HostState, badChunksChangeNothing)
{
    PluginHost reference;
    const auto valid = reference.saveDocument()->toString (juce::XmlElement::TextFormat().singleLine());

    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };
    juce::MemoryBlock shortChunk ("VC2", 3);
    auto zeroLength = frameChunk (valid);
    zeroLength.copyFrom ("\0\0\0\0", 4, 4);
    const Case cases[] = {
        { "empty", {} },
        { "short", shortChunk },
        { "wrong magic", frameChunk (valid, 0x12345678) },
        { "zero length", zeroLength },
        { "truncated text", frameChunk (valid.substring (0, valid.length() / 2)) },
        { "not xml", frameChunk ("this is not a document") },
        { "another root", frameChunk ("<OTHERPLUGIN A0_e0=\"3\"><maintree lock=\"1\"/></OTHERPLUGIN>") },
    };

    for (const auto& c : cases)
    {
        PluginHost host;
        setParameter (host, 1, 0.6f);
        setParameter (host, 7, 0.3f);
        const auto before = HostNotice::withoutNotice (*host.saveDocument());
        host.loadChunk (c.chunk);
        EXPECT_TRUE (HostNotice::withoutNotice (*host.saveDocument())->isEquivalentTo (before.get(), false)) << c.what;
        expectAudioIsFinite (host);
    }
}

TEST (HostState, storedValuesAreSanitised)
{
    PluginHost reference;
    struct Case
    {
        const char* id;
        const char* stored;
        float expectedNormalised;
    };
    // Non-finite counts as missing (default); text reads as 0; numbers are clamped.
    const Case cases[] = {
        { "A0_c0", "nan", 0.5f }, { "A1_a0", "inf", 1.0f }, { "A2_b0", "-inf", 0.33f }, { "A1_f0", "1e999", 0.3f },
        { "A0_e0", "text", 0.0f }, { "A0_d0", "7", 1.0f }, { "A1_b0", "-3", 0.0f }, { "A0_e0", "1e300", 1.0f },
    };
    for (const auto& c : cases)
    {
        PluginHost host;
        auto document = reference.saveDocument();
        document->setAttribute (c.id, c.stored);
        host.loadChunk (frameChunk (*document));
        const auto index = (int) (std::find_if (std::begin (parameterIds), std::end (parameterIds),
                                                [&] (const char* id) { return juce::String (id) == c.id; })
                                  - std::begin (parameterIds));
        EXPECT_NEAR (host.parameterAt (index)->getValue(), c.expectedNormalised, 1e-6f) << c.id << " = " << c.stored;
        expectAudioIsFinite (host);
    }
}

TEST (HostState, dummyParameterTellsTheHostAboutChangedState)
{
    // Every two seconds the plug-in's timer toggles "dummy" for the first part of the state
    // it finds changed. A load that changes three parts is told on a tick for each, about
    // two seconds apart, and then the notice rests. All is timed from the end of the load
    // (which may set "dummy" itself, and during which no tick comes): making the host may
    // take seconds, and the notices of its making may come before or among these.
    constexpr double period = 2000.0;
    PluginHost host;
    NoticeLog notices (host);
    auto changed = host.saveDocument();
    changed->setAttribute ("A0_c0", 0.9);
    changed->getChildByName ("modmain")->setAttribute ("M_Z0_b0", "MOD:10");
    changed->getChildByName ("fxmain")->setAttribute ("F_Z0_a0", "0");
    host.loadChunk (frameChunk (*changed));
    const auto loadedAt = juce::Time::getMillisecondCounterHiRes();

    // A tick held back by the load may come before the load's end is timed.
    ASSERT_TRUE (pumpUntil ([&] { return notices.since (loadedAt).size() >= 2; }, 60000)) << "the changed parts are told";
    EXPECT_TRUE (pumpUntil ([&] { return notices.quietFor (3 * period); }, 60000)) << "the notice rests once all is told";

    const auto toggles = notices.since (loadedAt);
    EXPECT_LT (toggles.front() - loadedAt, 5 * period) << "the first notice";
    for (std::size_t i = 1; i < toggles.size(); ++i)
    {
        const auto apart = toggles[i] - toggles[i - 1];
        EXPECT_TRUE (apart > period / 2 && apart < 5 * period) << "notice " << i << " came " << apart << " ms after the one before";
    }
}

TEST (HostState, loadsAndSavesWhileAudioAndParameterChangesRun)
{
    // Hosts restore and store state on their UI thread, which need not be the plug-in's
    // message thread, while their audio thread keeps calling the plug-in and the plug-in's
    // own timers flush parameter values into its trees. States with different parameter
    // values alternate, as when a user steps through presets. QO_STATE_STRESS_LOADS asks
    // for a longer run (scripts/tsan.sh documents one).
    PluginHost source;
    auto varied = source.saveDocument();
    varied->setAttribute ("A0_e0", 3.0);
    varied->setAttribute ("A1_a0", 0.2);
    varied->setAttribute ("A0_c0", 0.9);
    varied->getChildByName ("modmain")->setAttribute ("M_Z0_b0", "MOD:10 90 170");
    varied->getChildByName ("fxmain")->setAttribute ("F_Z0_a0", "0");
    varied->getChildByName ("filtermain")->setAttribute ("presetname", "Varied");
    const juce::MemoryBlock states[] = { frameChunk (*source.saveDocument()), frameChunk (*varied) };

    int numLoads = 300;
    if (const char* wanted = std::getenv ("QO_STATE_STRESS_LOADS"))
        numLoads = juce::jmax (2, juce::String (wanted).getIntValue());

    PluginHost host;
    host.prepare();
    std::atomic<bool> running { true }, nonFinite { false };
    std::thread audio ([&]
    {
        auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.5f);
        while (running)
        {
            host.render (buffer);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        nonFinite = true;
        }
    });
    juce::Random random (14);
    for (int i = 0; i < numLoads; ++i)
    {
        host.loadChunk (states[i % 2]);
        setParameter (host, random.nextInt (24), random.nextFloat());
        ASSERT_GT (host.saveChunk().getSize(), 8u) << "save " << i;
        if (i % 32 == 0)
            pumpMessages (1);
    }
    running = false;
    audio.join();
    EXPECT_FALSE (nonFinite);

    host.loadChunk (states[1]);
    const auto loaded = host.saveDocument();
    EXPECT_EQ (loaded->getDoubleAttribute ("A0_e0"), 3.0);
    EXPECT_EQ (loaded->getChildByName ("filtermain")->getStringAttribute ("presetname"), "Varied");
}

TEST (HostState, preparesOnTheHostsThreadWhileTheLatencyTimerAnnounces)
{
    // Hosts activate the plug-in on a thread of their own while the plug-in's timer
    // announces latency changes on its message thread. The filter type alternates between
    // the SVF, which oversamples, and the crossover, which adds no delay; each block takes
    // the new type, the timer announces it, then the host prepares again. The host ends
    // up told the crossover's latency.
    constexpr int filterType = 1;
    constexpr float svf = 0.0f, crossover = 0.6f;
    PluginHost host;
    host.prepare();
    ASSERT_GT (waitForLatency (host, [] (int latency) { return latency > 0; }), 0);

    auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.5f);
    for (int i = 0; i < 9; ++i)
    {
        setParameter (host, filterType, i % 2 == 0 ? crossover : svf);
        host.render (buffer);
        juce::Thread::sleep (60); // a little over the timer's period
        host.plugin().releaseResources();
        host.prepare();
    }
    EXPECT_EQ (waitForLatency (host, [] (int latency) { return latency == 0; }), 0);
}

TEST (HostSettings, pluginWritesItsSettingsFileUnderHome)
{
    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                          .getChildFile (".config/QO-Plugins/QO-Vantor free/QO-Vantor free.ini");
    file.deleteFile();
    PluginHost host;
    ASSERT_TRUE (file.existsAsFile());
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    EXPECT_EQ (xml->getNumChildElements(), 8);
}
