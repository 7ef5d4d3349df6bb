#pragma once

#include <cstddef>
#include <optional>

/** The private block JUCE's VST3 wrapper stores behind the plug-in's chunk: a binary
    ValueTree named "JUCEPrivateData" holding the wrapper's bypass value. JUCE's own reader
    trusts every count in it (properties, children, array elements, byte lengths) and
    recurses for every level, so a block of a few bytes could cost minutes, gigabytes or
    the stack. This one walks the block once without building anything, checks every
    count against the bytes left and the nesting against a small depth, and only then
    lets JUCE read the one value the wrapper wants. */
struct WrapperPrivateBlock
{
    // The wrapper writes one property in 29 bytes; a block this large is not its own.
    static constexpr std::size_t maxBytes = 1024;
    // Trees in trees and arrays in arrays or trees, the outermost tree being level one.
    static constexpr int maxDepth = 8;

    // The bypass the block sets, as the wrapper reads it (false when it holds none), or
    // nothing when the block is past the limit, malformed, or not the wrapper's tree: the
    // bypass is then left as it is.
    [[nodiscard]] static std::optional<bool> readBypass (const void* data, std::size_t size);
};
