// Hosts hand back whatever they stored, and stored chunks get damaged: cut short by a
// full disk, edited by hand, written by other versions. Thousands of damaged chunks and
// documents, loaded while audio runs, must neither crash the host, throw, nor leave a
// non-finite parameter or sample; the next valid state must restore exactly.
#include "host/PluginHost.h"
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr int numParameters = 25;

const char* const hostileValues[] = {
    "", "text", "nan", "NaN", "-nan", "inf", "-inf", "1e39", "-1e39", "1e308", "1e999", "-1e300",
    "99999999999999999999999", "-2147483649", "4294967296", "0x7fffffff", "-0", "1.#INF", "  7  ", "3,5",
    "\xc3\xa9\xe2\x82\xac", "MOD:", "FX:", "MOD:abc 10 -20", "FX:x 10 10 10", "MOD:999999999999999999 10",
    "FX:-10 0 1e9 420 421", "MOD:\t10\n20\r30", "MOD:10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160 170 180 190 200 210 "
    "220 230 240 250 260 270 280 290 300 310 320 330 340 350 360 370 380 390 400 410 420 430 440 450 460 470 480 490 500 510 "
    "520 530 540 550 560 570 580 590 600 610 620 630",
    "0,0,1;0.5,2,3;x,y,z", "-1", "2", "1000", "0.5",
};

juce::String anyOf (juce::Random& random, const juce::StringArray& choices)
{
    return choices[random.nextInt (choices.size())];
}

juce::String hostileValue (juce::Random& random)
{
    return hostileValues[random.nextInt ((int) std::size (hostileValues))];
}

// An identifier that may or may not exist: real ones with their indices out of range,
// other prefixes, or plain junk.
juce::String hostileId (juce::Random& random)
{
    const juce::StringArray prefixes { "A0_", "A1_", "A2_", "M_Z0_", "F_Z0_", "M_L99_", "F_U40_", "S_Q7_", "zz", "A9_", "M_", "F_" };
    return anyOf (random, prefixes) + juce::String::charToString ((juce::juce_wchar) ('a' + random.nextInt (26)))
           + juce::String (random.nextInt (1000));
}

juce::XmlElement& anyElementOf (juce::XmlElement& root, juce::Random& random)
{
    const auto numChildren = root.getNumChildElements();
    const auto pick = random.nextInt (numChildren + 1);
    return pick == numChildren ? root : *root.getChildElement (pick);
}

// One damage to the document: a value made hostile, an attribute or tree added, lost,
// renamed or duplicated.
void damage (juce::XmlElement& root, juce::Random& random)
{
    auto& element = anyElementOf (root, random);
    const auto numAttributes = element.getNumAttributes();
    switch (random.nextInt (7))
    {
        case 0:
        case 1:
            if (numAttributes > 0)
                element.setAttribute (element.getAttributeName (random.nextInt (numAttributes)), hostileValue (random));
            break;
        case 2: element.setAttribute (hostileId (random), hostileValue (random)); break;
        case 3:
            if (numAttributes > 0)
                element.removeAttribute (element.getAttributeName (random.nextInt (numAttributes)));
            break;
        case 4:
            if (&element != &root)
                root.removeChildElement (&element, true);
            break;
        case 5:
            if (&element != &root)
                root.addChildElement (new juce::XmlElement (element));
            else
                root.createNewChildElement (anyOf (random, { "maintree", "filtermain", "modmain", "fxmain", "trigseq", "junk" }))
                    ->setAttribute (hostileId (random), hostileValue (random));
            break;
        default:
            if (&element != &root)
                element.setTagName (anyOf (random, { "maintree", "filtermain", "modmain", "fxmain", "trigseq", "junk" }));
            break;
    }
}

// One damage to the framed bytes: cut, flipped bits, wrong magic or length, bytes
// inserted or lost.
void damage (juce::MemoryBlock& chunk, juce::Random& random)
{
    auto* bytes = static_cast<juce::uint8*> (chunk.getData());
    const auto size = (int) chunk.getSize();
    const auto header = size >= 8; // magic at bytes 0..3, text length at 4..7
    switch (random.nextInt (6))
    {
        case 0: chunk.setSize ((size_t) random.nextInt (size)); break;
        case 1:
            for (int flips = 1 + random.nextInt (8); --flips >= 0;)
                bytes[random.nextInt (size)] ^= (juce::uint8) (1 << random.nextInt (8));
            break;
        case 2:
            if (header)
                bytes[random.nextInt (4)] = (juce::uint8) random.nextInt (256);
            break;
        case 3:
        {
            if (! header)
                break;
            const juce::uint32 lengths[] = { 0u, 1u, 0x7fffffffu, 0xffffffffu, (juce::uint32) size, (juce::uint32) size - 9u,
                                             (juce::uint32) random.nextInt (size) };
            const auto length = lengths[random.nextInt ((int) std::size (lengths))];
            for (int byte = 0; byte < 4; ++byte)
                bytes[4 + byte] = (juce::uint8) (length >> (8 * byte));
            break;
        }
        case 4:
        {
            const juce::uint8 junk[] = { 0, '<', '"', 0xff, '>' };
            chunk.insert (junk, (size_t) (1 + random.nextInt (5)), (size_t) random.nextInt (size));
            break;
        }
        default: chunk.removeSection ((size_t) random.nextInt (size), (size_t) (1 + random.nextInt (64))); break;
    }
}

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
    const auto expectedDocument = host.saveDocument();
    const auto expectedParameters = host.parameterValues();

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
                damage (*document, random);
            chunk = frameChunk (singleLine (*document));
            context = "document " + std::to_string (round);
        }
        else
        {
            chunk = validChunk;
            for (int damages = 1 + random.nextInt (3); --damages >= 0 && chunk.getSize() > 0;)
                damage (chunk, random);
            context = "chunk " + std::to_string (round);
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

    host.loadChunk (validChunk);
    audio.stop();
    EXPECT_FALSE (audio.nonFinite);
    EXPECT_EQ (host.parameterValues(), expectedParameters);
    // Same trees and values; the order of a tree's attributes carries no meaning.
    const auto restored = host.saveDocument();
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
