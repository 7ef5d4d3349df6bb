// A host stores the plug-in's chunk with the tail JUCE's VST3 wrapper appends (eight zero
// bytes, a private block holding the bypass, the block's size, the marker) and hands back
// whatever it stored. A flipped bit in the size field or a stuffed block must neither crash
// the host nor hold it: a size field that does not frame a block refuses the whole state,
// and a block past its bounds is ignored while the chunk still loads.
#include "host/PluginHost.h"
#include "support/HostNotice.h"
#include "support/StoredTails.h"
#include <gtest/gtest.h>

#include <functional>

using namespace StoredTails;

namespace
{
enum class Outcome
{
    refused,
    blockIgnored,
    loaded
};

struct TailCase
{
    const char* name;
    Outcome outcome;
    // The bypass the block holds; the host has the other one before the load.
    bool bypass;
    std::function<juce::MemoryBlock (const juce::MemoryBlock& chunk)> stored;
};

// Two documents a user could have saved, told apart by their parameters.
struct Documents
{
    juce::MemoryBlock chunkX, chunkY;
    std::unique_ptr<juce::XmlElement> x, y;
};

const Documents& documents()
{
    static const auto made = []
    {
        Documents d;
        PluginHost source;
        source.parameterAt (1)->setValueNotifyingHost (0.2f);
        source.parameterAt (7)->setValueNotifyingHost (0.4f);
        d.chunkX = source.saveChunk();
        d.x = source.saveDocument();
        source.parameterAt (2)->setValueNotifyingHost (0.3f);
        source.parameterAt (8)->setValueNotifyingHost (0.7f);
        d.chunkY = source.saveChunk();
        d.y = source.saveDocument();
        return d;
    }();
    return made;
}

bool bypassOf (PluginHost& host) { return host.plugin().getBypassParameter()->getValue() >= 0.5f; }

void expectState (PluginHost& host, const juce::XmlElement& document, bool bypass, const char* when)
{
    const auto saved = host.saveDocument();
    ASSERT_NE (saved, nullptr) << when;
    EXPECT_TRUE (HostNotice::withoutNotice (*saved)->isEquivalentTo (HostNotice::withoutNotice (document).get(), true))
        << when << ": not the expected document";
    EXPECT_EQ (bypassOf (host), bypass) << when;
}

// The wrapper's block with bypass off behind the chunk, its size field set to
// `sizeField`. Bypass off, so that the host has it on before: bytes read from outside the
// state mostly make a tree without Bypass, which would turn it off.
std::function<juce::MemoryBlock (const juce::MemoryBlock&)> sizeFieldOf (std::function<juce::uint64 (juce::uint64 stateSize)> sizeField)
{
    return [sizeField] (const juce::MemoryBlock& chunk)
    {
        const auto block = wrapperBlock (false);
        return stored (chunk, block, sizeField (stored (chunk, block).getSize()));
    };
}

// The chunk with markup the plug-in never writes, which its reader refuses.
juce::MemoryBlock refusedChunkOf (const juce::MemoryBlock& chunk)
{
    const auto document = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    return frameChunk (document->toString (juce::XmlElement::TextFormat().singleLine()).replace ("<maintree", "<!-- --><maintree"));
}

const TailCase tailCases[] = {
    { "sizeFieldPastTheState", Outcome::refused, false, sizeFieldOf ([] (juce::uint64 stateSize) { return stateSize + 1000; }) },
    { "sizeField2pow40plus100", Outcome::refused, false, sizeFieldOf ([] (juce::uint64) { return (1ull << 40) + 100; }) },
    { "sizeFieldAllOnes", Outcome::refused, false, sizeFieldOf ([] (juce::uint64) { return ~0ull; }) },
    { "sizeFieldZero", Outcome::refused, false, sizeFieldOf ([] (juce::uint64) { return 0ull; }) },
    { "blockClaiming2pow31minus1Properties", Outcome::blockIgnored, true, [] (const auto& chunk) { return stored (chunk, bypassOnAmong (0x7fffffff).block()); } },
    { "block80000DistinctProperties", Outcome::blockIgnored, true, [] (const auto& chunk) { return stored (chunk, distinctProperties (80000)); } },
    { "blockNesting200000Levels", Outcome::blockIgnored, true, [] (const auto& chunk) { return stored (chunk, nested (200000)); } },
    { "blockNestingPastTheDepthBound", Outcome::blockIgnored, true,
      [] (const auto& chunk) { return stored (chunk, nested (WrapperPrivateBlock::maxDepth + 1)); } },
    { "blockArrayClaiming2pow31Elements", Outcome::blockIgnored, true, [] (const auto& chunk) { return stored (chunk, arrayClaiming (0x80000000u)); } },
    { "blockValueClaiming2pow31minus1Bytes", Outcome::blockIgnored, true, [] (const auto& chunk) { return stored (chunk, bytesClaiming (0x7fffffff)); } },
    { "blockAtTheLimit", Outcome::loaded, true, [] (const auto& chunk) { return stored (chunk, ofSize (WrapperPrivateBlock::maxBytes, true)); } },
    { "blockOneBytePastTheLimit", Outcome::blockIgnored, true,
      [] (const auto& chunk) { return stored (chunk, ofSize (WrapperPrivateBlock::maxBytes + 1, true)); } },
    { "aRefusedChunkBehindTheWrappersOwnBlock", Outcome::refused, true, [] (const auto& chunk) { return stored (refusedChunkOf (chunk), wrapperBlock (true)); } },
    { "wrappersOwnBlockBypassOn", Outcome::loaded, true, [] (const auto& chunk) { return stored (chunk, wrapperBlock (true)); } },
    { "wrappersOwnBlockBypassOff", Outcome::loaded, false, [] (const auto& chunk) { return stored (chunk, wrapperBlock (false)); } },
};

void PrintTo (const TailCase& c, std::ostream* out) { *out << c.name; }

class HostStoredTail : public ::testing::TestWithParam<TailCase>
{
};
} // namespace

TEST_P (HostStoredTail, isRefusedWholeOrLoadsItsChunkAndAValidStateLoadsAfterIt)
{
    const auto& c = GetParam();
    const auto& docs = documents();
    PluginHost host;
    host.prepare();
    host.loadChunk (stored (docs.chunkY, wrapperBlock (! c.bypass)));
    expectState (host, *docs.y, ! c.bypass, "before");

    host.loadChunk (c.stored (docs.chunkX));
    if (c.outcome == Outcome::refused)
        expectState (host, *docs.y, ! c.bypass, "refused whole");
    else
        expectState (host, *docs.x, c.outcome == Outcome::loaded ? c.bypass : ! c.bypass, "loaded");

    host.loadChunk (stored (docs.chunkY, wrapperBlock (c.bypass)));
    expectState (host, *docs.y, c.bypass, "a valid state after it");
}

INSTANTIATE_TEST_SUITE_P (Tails, HostStoredTail, ::testing::ValuesIn (tailCases), [] (const auto& row) { return std::string (row.param.name); });

// The wrapper stores the host's bypass in the form the cases above are built on, and a
// session saved with it on or off loads with it so.
TEST (HostStoredTail, aSessionSavedWithTheBypassOnOrOffLoadsWithIt)
{
    const auto& docs = documents();
    for (const bool bypass : { true, false })
    {
        PluginHost source;
        source.prepare();
        source.loadChunk (docs.chunkX);
        source.plugin().getBypassParameter()->setValueNotifyingHost (bypass ? 1.0f : 0.0f);
        auto buffer = source.constantBuffer (PluginHost::defaultBlock, 0.0f);
        source.render (buffer);
        EXPECT_EQ (tailOf (source.saveComponentState()), tail (wrapperBlock (bypass))) << bypass;
        expectState (source, *docs.x, bypass, bypass ? "saving bypassed" : "saving playing");
        const auto session = source.saveState();

        PluginHost host;
        host.prepare();
        host.loadChunk (stored (docs.chunkY, wrapperBlock (! bypass)));
        host.loadState (session);
        expectState (host, *docs.x, bypass, bypass ? "saved bypassed" : "saved playing");
    }
}
