#pragma once

#include <cstddef>
#include <optional>

/** A component state as JUCE's VST3 wrapper stores it for a host: the plug-in's own chunk,
    then eight zero bytes, the wrapper's private block, the block's size as a 64-bit
    little-endian number and the marker "JUCEPrivateData". A state that does not end in
    the marker is all chunk. The wrapper's own loader subtracts the size field unchecked,
    so a damaged one read the block from far outside the state; here it is checked before
    any byte it points at is used. */
struct StoredComponentState
{
    struct Bytes
    {
        const char* data = nullptr;
        std::size_t size = 0;
    };

    Bytes chunk;
    Bytes privateBlock;

    static constexpr char marker[] = "JUCEPrivateData";
    static constexpr std::size_t markerSize = sizeof (marker) - 1;
    static constexpr std::size_t paddingSize = 8;
    static constexpr std::size_t sizeFieldSize = 8;

    // Nothing when the state ends in the marker but its size field does not frame a block
    // behind eight zero bytes: the tail is damaged, and where the chunk ends is unknown, so
    // the state is refused whole.
    [[nodiscard]] static std::optional<StoredComponentState> split (const void* data, std::size_t size) noexcept;
};
