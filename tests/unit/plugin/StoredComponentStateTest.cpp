/*
 * Tests StoredComponentState::split, which separates a stored state into its chunk and a trailing
 * private block, and WrapperPrivateBlock::readBypass, which reads the Bypass flag from such a
 * block. Inputs are built either with JUCE's own ValueTree::writeToStream or byte by byte with the
 * StoredTails helpers. That covers the normal form as well as hand-made malformed forms. Each test
 * is a table of named cases, and an input that is refused or ignored must give an empty optional.
 */
#include "support/StoredTails.h"
#include "plugin/Utf8Bytes.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace StoredTails;

namespace
{
// The block holds the bytes of utf8Bytes for the text, used as a chunk or as a non-tree tail.
juce::MemoryBlock bytesOf (const juce::String& text)
{
    const auto bytes = utf8Bytes (text);
    return { bytes.data(), bytes.size() };
}

// Bytes to compare; JUCE's own comparison of empty blocks hands memcmp a null pointer.
std::string_view viewOf (const juce::MemoryBlock& block) { return { static_cast<const char*> (block.getData()), block.getSize() }; }
// Split results are viewed through their data pointer and size, so they compare with expected
// blocks as plain byte strings.
std::string_view viewOf (const StoredComponentState::Bytes& bytes) { return { bytes.data, bytes.size }; }

// first is taken by value, so the caller's block stays unchanged.
juce::MemoryBlock concatenated (juce::MemoryBlock first, const juce::MemoryBlock& second)
{
    first.append (second.getData(), second.getSize());
    return first;
}

// This is JUCE's binary ValueTree form, which is the form readBypass parses.
juce::MemoryBlock blockOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// Every kind of value and a child tree, as JUCE writes them, around a Bypass.
juce::MemoryBlock everyKindWithBypassOn()
{
    juce::ValueTree tree (StoredComponentState::marker);
    // Three bytes, cleared to zero by the second argument.
    juce::MemoryBlock binary (3, true);
    // Bypass sits between other values, so the reader must step over an int, an int64, a double, a
    // string, binary data, nested arrays and a void value to reach it and then to reach the end.
    tree.setProperty ("i", 7, nullptr)
        .setProperty ("l", (juce::int64) 1 << 40, nullptr)
        .setProperty ("d", 0.5, nullptr)
        .setProperty ("s", "text", nullptr)
        .setProperty ("b", binary, nullptr)
        .setProperty ("a", juce::Array<juce::var> { 1, "x", juce::Array<juce::var> { 2.0 } }, nullptr)
        .setProperty ("Bypass", true, nullptr)
        .setProperty ("v", juce::var(), nullptr);
    juce::ValueTree child ("child");
    // The child's own Bypass of false must not count: the case expects true.
    child.setProperty ("Bypass", false, nullptr);
    child.appendChild (juce::ValueTree ("grandchild"), nullptr);
    tree.appendChild (child, nullptr);
    return blockOf (tree);
}

juce::MemoryBlock withBypassValue (const juce::var& value)
{
    return blockOf (juce::ValueTree (StoredComponentState::marker).setProperty ("Bypass", value, nullptr));
}

// Bypass on, and arrays nested `count` deep below the tree.
juce::MemoryBlock withNestedArrays (int count)
{
    // The loop starts with one array and wraps it once per pass, so count 3 gives three arrays,
    // each inside the last.
    juce::var arrays = juce::Array<juce::var>();
    for (int i = 1; i < count; ++i)
        arrays = juce::Array<juce::var> { arrays };
    return blockOf (juce::ValueTree (StoredComponentState::marker).setProperty ("Bypass", true, nullptr).setProperty ("a", arrays, nullptr));
}
} // namespace

TEST (StoredComponentState, splitsTheChunkFromAPrivateBlockThatFitsAndRefusesOneThatDoesNot)
{
    const auto chunk = bytesOf ("<chunk/>");
    const auto block = wrapperBlock (true);
    // Chunk, padding, then block all lie before the size field. A size field one above this sum
    // claims bytes before the state begins.
    const auto bytesBeforeSizeField = chunk.getSize() + StoredComponentState::paddingSize + block.getSize();
    auto padded = stored (chunk, block);
    // A 1 goes into the fourth padding byte after the chunk, so the block no longer follows
    // all-zero padding.
    static_cast<char*> (padded.getData())[chunk.getSize() + 3] = 1;

    struct Case
    {
        const char* what;
        juce::MemoryBlock state;
        bool refused;
        juce::MemoryBlock expectedChunk, expectedBlock;
    };
    // Input without the marker or too short for it is not refused: all of it becomes the chunk,
    // with an empty private block. Only a present size field that does not fit gives nullopt.
    const Case cases[] = {
        { "the wrapper's form", stored (chunk, block), false, chunk, block },
        { "no marker: all chunk", chunk, false, chunk, {} },
        { "shorter than a size field and the marker", bytesOf ("JUCEPrivateData"), false, bytesOf ("JUCEPrivateData"), {} },
        { "an empty block", stored (chunk, {}), false, chunk, {} },
        { "only a tail", stored ({}, block), false, {}, block },
        { "a size field leaving no room for the zero bytes", stored ({}, block, block.getSize() + 1), true, {}, {} },
        { "a size field reaching past the state", stored (chunk, block, bytesBeforeSizeField + 1), true, {}, {} },
        { "a size field of 2^40 + 100", stored (chunk, block, (1ull << 40) + 100), true, {}, {} },
        { "a size field of all ones", stored (chunk, block, ~0ull), true, {}, {} },
        { "a size field of zero behind a block", stored (chunk, block, 0), true, {}, {} },
        { "a block not behind eight zero bytes", padded, true, {}, {} },
    };
    for (const auto& c : cases)
    {
        const auto split = StoredComponentState::split (c.state.getData(), c.state.getSize());
        // This is an ASSERT because dereferencing split below would be invalid had a value been
        // expected and none returned.
        ASSERT_EQ (! split.has_value(), c.refused) << c.what;
        if (c.refused)
            continue;
        EXPECT_EQ (viewOf (split->chunk), viewOf (c.expectedChunk)) << c.what;
        EXPECT_EQ (viewOf (split->privateBlock), viewOf (c.expectedBlock)) << c.what;
    }
}

TEST (WrapperPrivateBlock, readsTheBypassAsTheWrapperWouldAndIgnoresABlockPastItsBoundsOrMalformed)
{
    const auto wrapperOn = wrapperBlock (true);
    // The marker as text, so BlockWriter cases can write the tree type by hand.
    const auto type = juce::String (StoredComponentState::marker);
    // nullopt is what readBypass returns for any block it will not read.
    const auto ignored = std::optional<bool>();

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
        std::optional<bool> bypass;
    };
    // Non-boolean Bypass values are read by truth: 1 and "yes" give true, 0.0 gives false. A
    // missing Bypass gives false rather than nullopt, and a repeated one takes its last value.
    // Depth and size cases sit one step either side of maxDepth and maxBytes, and huge claimed
    // counts must be ignored rather than acted on.
    const Case cases[] = {
        { "the wrapper's block, bypass on", wrapperOn, true },
        { "the wrapper's block, bypass off", wrapperBlock (false), false },
        { "every kind of value and a child", everyKindWithBypassOn(), true },
        { "no Bypass: the wrapper's default", blockOf (juce::ValueTree (StoredComponentState::marker)), false },
        { "Bypass as the number 1", withBypassValue (1), true },
        { "Bypass as the number 0.0", withBypassValue (0.0), false },
        { "Bypass as the text \"yes\"", withBypassValue ("yes"), true },
        { "Bypass twice: the last one holds",
          BlockWriter().string (type).count (2).string ("Bypass").value (false).string ("Bypass").value (true).count (0).block(), true },
        { "nesting at the depth bound", nested (WrapperPrivateBlock::maxDepth), true },
        { "arrays nested to the depth bound", withNestedArrays (WrapperPrivateBlock::maxDepth - 1), true },
        { "at the byte limit", ofSize (WrapperPrivateBlock::maxBytes, true), true },

        { "nesting past the depth bound", nested (WrapperPrivateBlock::maxDepth + 1), ignored },
        { "arrays nested past the depth bound", withNestedArrays (WrapperPrivateBlock::maxDepth), ignored },
        { "one byte past the byte limit", ofSize (WrapperPrivateBlock::maxBytes + 1, true), ignored },
        { "2^31 - 1 properties claimed", bypassOnAmong (0x7fffffff).block(), ignored },
        { "2^31 array elements claimed", arrayClaiming (0x80000000u), ignored },
        { "2^31 - 1 bytes of a value claimed", bytesClaiming (0x7fffffff), ignored },
        { "2^31 - 1 children claimed", bypassOnAmong (1).count (0x7fffffff).block(), ignored },
        { "a negative count", BlockWriter().string (type).byte (0x81).byte (1).count (0).block(), ignored },
        { "a number of the wrong length", bypassOnAmong (2).string ("i").count (3).byte (intKind).byte (0).byte (0).count (0).block(), ignored },
        { "a property without a name", bypassOnAmong (2).string ("").value (1).count (0).block(), ignored },
        { "another tree", blockOf (juce::ValueTree ("Other").setProperty ("Bypass", true, nullptr)), ignored },
        { "cut one byte short", juce::MemoryBlock (wrapperOn.getData(), wrapperOn.getSize() - 1), ignored },
        { "a byte behind the tree", concatenated (wrapperOn, bytesOf ("x")), ignored },
        { "empty", {}, ignored },
    };
    // readBypass gets only a raw pointer and a size, so the empty case passes an empty
    // MemoryBlock's data with size zero.
    for (const auto& c : cases)
        EXPECT_EQ (WrapperPrivateBlock::readBypass (c.block.getData(), c.block.getSize()), c.bypass) << c.what;
}
