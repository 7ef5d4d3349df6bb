// Hosts hand back whatever they stored, and stored states get damaged: cut short by a
// full disk, edited by hand, written by other versions. Thousands of damaged documents and
// stored states (the chunk with the tail the VST3 wrapper keeps behind it), loaded while
// audio runs, must neither crash the host, throw, nor leave a non-finite parameter or
// sample; the next valid state must restore exactly, bypass included.
#include "host/PluginHost.h"
#include "support/HostNotice.h"
#include "support/StateDamage.h"
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr int numParameters = 25;

// The stored state a user would have: non-default parameters and both racks in use.
std::unique_ptr<juce::XmlElement> validDocument()
{
    PluginHost source;
    const std::pair<int, float> edits[] = { { 1, 0.2f }, { 2, 0.3f }, { 5, 0.6f }, { 7, 0.4f }, { 8, 0.7f }, { 13, 1.0f } };
    for (const auto& [index, value] : edits)
        source.parameterAt (index)->setValueNotifyingHost (value);
    auto document = source.saveDocument();
    document->getChildByName ("modmain")->setAttribute ("M_Z0_b0", "MOD:10 90 170 250 290 330 410 490 530");
    document->getChildByName ("fxmain")->setAttribute ("F_Z0_b0", "FX:10 20 30 40");
    return document;
}

// Renders blocks on its own thread, as a host's audio thread would, until stopped.
class AudioThread
{
public:
    explicit AudioThread (PluginHost& host)
        : thread ([this, &host]
                  {
                      auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
                      juce::Random random (7);
                      while (running)
                      {
                          for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                              for (int i = 0; i < buffer.getNumSamples(); ++i)
                                  buffer.setSample (ch, i, random.nextFloat() - 0.5f);
                          host.render (buffer);
                          for (int ch = 0; ch < 2; ++ch)
                              for (int i = 0; i < buffer.getNumSamples(); ++i)
                                  if (! std::isfinite (buffer.getSample (ch, i)))
                                      nonFinite = true;
                      }
                  })
    {
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<bool> nonFinite { false };

private:
    std::atomic<bool> running { true };
    std::thread thread;
};

void expectFiniteParameters (PluginHost& host, const std::string& context)
{
    const auto values = host.parameterValues();
    for (int i = 0; i < numParameters; ++i)
        if (! (values[(size_t) i] >= 0.0f && values[(size_t) i] <= 1.0f))
        {
            ADD_FAILURE() << context << ": parameter " << i << " is " << values[(size_t) i];
            return;
        }
}

// Output level of a second of noise after a second of silence has let tails die away.
float settledNoiseLevel (PluginHost& host)
{
    juce::Random random (11);
    auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
    const auto blocksPerSecond = (int) (PluginHost::defaultRate / PluginHost::defaultBlock);
    for (int block = 0; block < blocksPerSecond; ++block)
        host.render (buffer);
    double sum = 0.0;
    for (int block = 0; block < blocksPerSecond; ++block)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.5f * random.nextFloat() - 0.25f);
        host.render (buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                sum += (double) buffer.getSample (ch, i) * buffer.getSample (ch, i);
    }
    return (float) std::sqrt (sum / (2.0 * blocksPerSecond * buffer.getNumSamples()));
}

juce::String singleLine (const juce::XmlElement& document)
{
    return document.toString (juce::XmlElement::TextFormat().singleLine());
}
} // namespace

TEST (HostBadState, damagedChunksAndDocumentsLoadedWhileAudioRunsAreSurvivedAndAValidStateRestoresExactly)
{
    const auto valid = validDocument();
    const auto validChunk = frameChunk (*valid);

    PluginHost host;
    host.prepare();
    host.loadChunk (validChunk);
    const auto validStored = host.saveComponentState();
    const auto expectedDocument = HostNotice::withoutNotice (*host.saveDocument());
    const auto expectedParameters = HostNotice::withoutNotice (host.parameterValues());

    AudioThread audio (host);
    juce::Random random (424242);
    for (int round = 0; round < 2000; ++round)
    {
        juce::MemoryBlock chunk;
        std::string context;
        if (round % 2 == 0)
        {
            auto document = std::make_unique<juce::XmlElement> (*valid);
            for (int damages = 1 + random.nextInt (6); --damages >= 0;)
                StateDamage::damage (*document, random);
            chunk = frameChunk (singleLine (*document));
            context = "document " + std::to_string (round);
        }
        else
        {
            chunk = validStored;
            for (int damages = 1 + random.nextInt (3); --damages >= 0 && chunk.getSize() > 0;)
                if (random.nextBool())
                    StateDamage::damage (chunk, random);
                else
                    StateDamage::damageTail (chunk, random);
            context = "stored state " + std::to_string (round);
        }

        EXPECT_NO_THROW (host.loadChunk (chunk)) << context;
        expectFiniteParameters (host, context);
        if (round % 100 == 0)
        {
            const auto saved = host.saveDocument();
            ASSERT_NE (saved, nullptr) << context << ": the state no longer saves";
            EXPECT_EQ (saved->getTagName(), "QOVANTORFREE") << context;
        }
    }

    host.loadChunk (validStored);
    audio.stop();
    EXPECT_FALSE (audio.nonFinite);
    EXPECT_EQ (HostNotice::withoutNotice (host.parameterValues()), expectedParameters);
    EXPECT_EQ (host.plugin().getBypassParameter()->getValue(), 0.0f);
    // Same trees and values; the order of a tree's attributes carries no meaning.
    const auto restored = HostNotice::withoutNotice (*host.saveDocument());
    EXPECT_TRUE (restored->isEquivalentTo (expectedDocument.get(), true))
        << singleLine (*restored) << "\n  expected\n" << singleLine (*expectedDocument);

    // And it sounds as it does in an instance that never saw a damaged state.
    PluginHost fresh;
    fresh.prepare();
    fresh.loadChunk (validChunk);
    const auto expectedLevel = settledNoiseLevel (fresh);
    ASSERT_GT (expectedLevel, 0.01f);
    EXPECT_NEAR (settledNoiseLevel (host), expectedLevel, 0.1f * expectedLevel);
}
