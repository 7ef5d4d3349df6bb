/*
 * Splits a stored state into the plug-in's chunk and the wrapper's private block, checking the
 * trailing size field and the zero padding before any pointer into the data is formed.
 */
#include "plugin/StoredComponentState.h"

#include <JuceHeader.h>

#include <algorithm>
#include <cstring>

std::optional<StoredComponentState> StoredComponentState::split (const void* data, std::size_t size) noexcept
{
    const auto* bytes = static_cast<const char*> (data);

    // Too short to hold a size field and marker, or no marker at the end: the whole input is the
    // chunk and the private block is empty.
    if (size < markerSize + sizeFieldSize || std::memcmp (bytes + size - markerSize, marker, markerSize) != 0)
        return StoredComponentState { { bytes, size }, {} };

    const auto beforeSizeField = size - markerSize - sizeFieldSize;
    const auto blockSize = juce::ByteOrder::littleEndianInt64 (bytes + beforeSizeField);

    // Both checks keep the unsigned subtractions below from wrapping. With size 100, 77 bytes lie
    // before the size field; a 60-byte block leaves 17, which holds the 8-byte padding, and the
    // chunk is 9 bytes.
    if (blockSize > beforeSizeField || beforeSizeField - blockSize < paddingSize)
        return std::nullopt;

    const auto blockStart = beforeSizeField - (std::size_t) blockSize;
    const auto chunkSize = blockStart - paddingSize;

    if (! std::all_of (bytes + chunkSize, bytes + blockStart, [] (char byte) { return byte == 0; }))
        return std::nullopt;

    return StoredComponentState { { bytes, chunkSize }, { bytes + blockStart, (std::size_t) blockSize } };
}
