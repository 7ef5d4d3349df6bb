#include "plugin/WrapperPrivateBlock.h"
#include "plugin/StoredComponentState.h"

#include <JuceHeader.h>

#include <cstring>
#include <string_view>

namespace
{
// The kinds of value in JUCE's binary form of a var (juce_Variant.cpp).
enum VarKind : juce::uint8
{
    intKind = 1,
    trueKind,
    falseKind,
    doubleKind,
    stringKind,
    int64Kind,
    arrayKind,
    binaryKind,
    undefinedKind
};

/** Reads the pieces of JUCE's binary ValueTree form from a span of bytes. No read reaches
    past the span, and a count fails when it claims more items than bytes are left: every
    item takes at least one byte. */
class BlockCursor
{
public:
    BlockCursor (const char* begin, std::size_t size) : next (begin), end (begin + size) {}

    [[nodiscard]] bool atEnd() const noexcept { return next == end; }
    [[nodiscard]] const char* position() const noexcept { return next; }

    // A count written by OutputStream::writeCompressedInt: a size byte, then up to four
    // little-endian bytes. Counts are never negative.
    [[nodiscard]] std::optional<std::size_t> readCount() noexcept
    {
        if (atEnd())
            return std::nullopt;
        const auto sizeByte = readByte();
        const auto width = (std::size_t) (sizeByte & 0x7f);
        if ((sizeByte & 0x80) != 0 || width > 4 || width > bytesLeft())
            return std::nullopt;
        std::size_t count = 0;
        for (std::size_t i = 0; i < width; ++i)
            count |= (std::size_t) readByte() << (8 * i);
        if (count > bytesLeft())
            return std::nullopt;
        return count;
    }

    // One byte; the caller has checked that one is there.
    [[nodiscard]] juce::uint8 readByte() noexcept
    {
        jassert (! atEnd());
        return (juce::uint8) *next++;
    }

    // A zero-terminated string, without its terminator.
    [[nodiscard]] std::optional<std::string_view> readString() noexcept
    {
        if (atEnd())
            return std::nullopt;
        const auto* terminator = static_cast<const char*> (std::memchr (next, 0, bytesLeft()));
        if (terminator == nullptr)
            return std::nullopt;
        const std::string_view text (next, (std::size_t) (terminator - next));
        next = terminator + 1;
        return text;
    }

    // The next `size` bytes as a cursor of their own; `size` came from readCount, so they
    // are there.
    [[nodiscard]] BlockCursor take (std::size_t size) noexcept
    {
        const BlockCursor part (next, size);
        next += size;
        return part;
    }

private:
    [[nodiscard]] std::size_t bytesLeft() const noexcept { return (std::size_t) (end - next); }

    const char* next;
    const char* end;
};

// A var: its byte length, then its kind and contents in exactly that many bytes. Numbers
// have their fixed sizes; strings, binary data and kinds JUCE skips are just bytes.
bool walkValue (BlockCursor& cursor, int level)
{
    const auto numBytes = cursor.readCount();
    if (! numBytes)
        return false;
    if (*numBytes == 0)
        return true;

    auto value = cursor.take (*numBytes);
    const auto kind = value.readByte();
    const auto contentSize = *numBytes - 1;
    switch (kind)
    {
        case intKind: return contentSize == 4;
        case doubleKind:
        case int64Kind: return contentSize == 8;
        case trueKind:
        case falseKind:
        case undefinedKind: return contentSize == 0;
        case arrayKind:
        {
            const auto numElements = value.readCount();
            if (! numElements || level + 1 > WrapperPrivateBlock::maxDepth)
                return false;
            for (std::size_t i = 0; i < *numElements; ++i)
                if (! walkValue (value, level + 1))
                    return false;
            return value.atEnd();
        }
        case stringKind:
        case binaryKind:
        default: return true;
    }
}

bool walkTree (BlockCursor& cursor, int level);

// A tree after its type: its properties (name, value), then its child trees. Each
// property of this tree is shown to `visit` with the bytes of its value.
template <typename Visit>
bool walkTreeContents (BlockCursor& cursor, int level, Visit&& visit)
{
    const auto numProperties = cursor.readCount();
    if (! numProperties)
        return false;
    for (std::size_t i = 0; i < *numProperties; ++i)
    {
        const auto name = cursor.readString();
        const auto* valueStart = cursor.position();
        if (! name || name->empty() || ! walkValue (cursor, level))
            return false;
        visit (*name, std::string_view (valueStart, (std::size_t) (cursor.position() - valueStart)));
    }

    const auto numChildren = cursor.readCount();
    if (! numChildren)
        return false;
    for (std::size_t i = 0; i < *numChildren; ++i)
        if (! walkTree (cursor, level + 1))
            return false;
    return true;
}

bool walkTree (BlockCursor& cursor, int level)
{
    if (level > WrapperPrivateBlock::maxDepth)
        return false;
    const auto type = cursor.readString();
    return type && ! type->empty() && walkTreeContents (cursor, level, [] (std::string_view, std::string_view) {});
}
} // namespace

std::optional<bool> WrapperPrivateBlock::readBypass (const void* data, std::size_t size)
{
    if (size > maxBytes)
        return std::nullopt;

    BlockCursor cursor (static_cast<const char*> (data), size);
    if (cursor.readString() != std::string_view (StoredComponentState::marker))
        return std::nullopt;

    // As in a ValueTree, a property named twice holds the value it was given last.
    std::string_view bypass;
    const auto keepBypass = [&bypass] (std::string_view name, std::string_view value)
    {
        if (name == "Bypass")
            bypass = value;
    };
    if (! walkTreeContents (cursor, 1, keepBypass) || ! cursor.atEnd())
        return std::nullopt;

    // Every count in the value has been checked, so JUCE's own reader is safe on it; no
    // value at all reads as void, which is false.
    juce::MemoryInputStream value (bypass.data(), bypass.size(), false);
    return static_cast<bool> (juce::var::readFromStream (value));
}
