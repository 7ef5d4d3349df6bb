#pragma once

// Stored component states in the form JUCE's VST3 wrapper writes them (the plug-in's
// chunk, eight zero bytes, the private block, the block's size as 64 bits, the marker),
// and private blocks for them: the wrapper's own, and stuffed or damaged ones claiming any
// count, written byte by byte in the form ValueTree::writeToStream uses.
#include "plugin/StoredComponentState.h"
#include "plugin/Utf8Bytes.h"
#include "plugin/WrapperPrivateBlock.h"

#include <JuceHeader.h>

#include <stdexcept>
#include <string>

namespace StoredTails
{
// The kinds of value as JUCE stores a var (juce_Variant.cpp).
constexpr juce::uint8 intKind = 1, arrayKind = 7, binaryKind = 8;

/** A private block written piece by piece (in a string, which grows without copying all
    it holds at every piece). */
class BlockWriter
{
public:
    // A count as OutputStream::writeCompressedInt writes it, for any 32 bits: a count that
    // JUCE reads as 2^31 can be written too.
    BlockWriter& count (juce::uint32 n)
    {
        char counted[5] {};
        std::size_t width = 0;
        for (auto rest = n; rest != 0; rest >>= 8)
            counted[++width] = (char) (juce::uint8) rest;
        counted[0] = (char) width;
        bytes.append (counted, 1 + width);
        return *this;
    }

    BlockWriter& string (const juce::String& text)
    {
        const auto utf8 = utf8Bytes (text);
        bytes.append (utf8.data(), utf8.size());
        bytes.append ("", 1); // its terminating zero
        return *this;
    }

    BlockWriter& value (const juce::var& v)
    {
        juce::MemoryOutputStream out;
        v.writeToStream (out);
        bytes.append (static_cast<const char*> (out.getData()), out.getDataSize());
        return *this;
    }

    BlockWriter& byte (juce::uint8 b)
    {
        bytes.push_back ((char) b);
        return *this;
    }

    [[nodiscard]] juce::MemoryBlock block() const { return { bytes.data(), bytes.size() }; }

    std::string bytes;
};

// The block the wrapper writes: its tree with the one Bypass property.
inline juce::MemoryBlock wrapperBlock (bool bypass)
{
    juce::ValueTree tree (StoredComponentState::marker);
    tree.setProperty ("Bypass", bypass, nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// The wrapper's tree claiming `numProperties` properties, the first being Bypass on; the
// rest is the caller's to write.
inline BlockWriter bypassOnAmong (juce::uint32 numProperties)
{
    BlockWriter writer;
    writer.string (StoredComponentState::marker).count (numProperties).string ("Bypass").value (true);
    return writer;
}

// Bypass on, then distinct properties, each looked up among all before it by JUCE.
inline juce::MemoryBlock distinctProperties (int numJunk)
{
    auto writer = bypassOnAmong (1u + (juce::uint32) numJunk);
    for (int i = 0; i < numJunk; ++i)
        writer.string ("p" + juce::String (i)).value (false);
    return writer.count (0).block();
}

// Bypass on at the root of a chain of `levels` trees, each the only child of the one
// before it.
inline juce::MemoryBlock nested (int levels)
{
    auto writer = bypassOnAmong (1);
    writer.count (levels > 1 ? 1 : 0);
    for (int level = 2; level <= levels; ++level)
        writer.string ("c").count (0).count (level < levels ? 1 : 0);
    return writer.block();
}

// Bypass on, then a value whose array claims `numElements` elements with none there.
inline juce::MemoryBlock arrayClaiming (juce::uint32 numElements)
{
    BlockWriter array;
    array.byte (arrayKind).count (numElements);
    auto writer = bypassOnAmong (2);
    writer.string ("a").count ((juce::uint32) array.bytes.size());
    writer.bytes += array.bytes;
    return writer.count (0).block();
}

// Bypass on, then a binary value claiming `numBytes` bytes with none there.
inline juce::MemoryBlock bytesClaiming (juce::uint32 numBytes) { return bypassOnAmong (2).string ("b").count (numBytes).byte (binaryKind).count (0).block(); }

// The wrapper's tree with Bypass and a string padded to make the block `size` bytes.
inline juce::MemoryBlock ofSize (std::size_t size, bool bypass)
{
    const auto withPad = [bypass] (std::size_t padding)
    {
        BlockWriter writer;
        writer.string (StoredComponentState::marker).count (2).string ("Bypass").value (bypass);
        return writer.string ("pad").value (juce::String::repeatedString ("x", (int) padding)).count (0).block();
    };
    auto padding = size - withPad (0).getSize();
    while (withPad (padding).getSize() > size)
        --padding;
    auto block = withPad (padding);
    if (block.getSize() != size)
        throw std::logic_error ("no padding makes a block of that size");
    return block;
}

// The tail behind a chunk: eight zero bytes, the block, the size field, the marker.
inline juce::MemoryBlock tail (const juce::MemoryBlock& block, juce::uint64 sizeField)
{
    juce::MemoryOutputStream out;
    out.writeRepeatedByte (0, StoredComponentState::paddingSize);
    out << block;
    out.writeInt64 ((juce::int64) sizeField);
    out.write (StoredComponentState::marker, StoredComponentState::markerSize);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock tail (const juce::MemoryBlock& block) { return tail (block, block.getSize()); }

// What a stored state holds behind its chunk (the chunk's length is in its header).
inline juce::MemoryBlock tailOf (const juce::MemoryBlock& stored)
{
    const auto chunkSize = (std::size_t) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (stored.getData(), 4)) + 9;
    return { juce::addBytesToPointer (stored.getData(), chunkSize), stored.getSize() - chunkSize };
}

inline juce::MemoryBlock stored (const juce::MemoryBlock& chunk, const juce::MemoryBlock& block, juce::uint64 sizeField)
{
    auto state = chunk;
    const auto behind = tail (block, sizeField);
    state.append (behind.getData(), behind.getSize());
    return state;
}

inline juce::MemoryBlock stored (const juce::MemoryBlock& chunk, const juce::MemoryBlock& block) { return stored (chunk, block, block.getSize()); }
} // namespace StoredTails
