#pragma once

// Damage done to stored states in the robustness tests: hostile values, unknown and
// out-of-range identifiers, garbage rack orders, lost, renamed and duplicated trees in
// documents; cut, flipped, misframed bytes in chunks; hostile size fields and flipped bits
// in the tail the VST3 wrapper stores behind a chunk. Deterministic for a seeded Random.
#include "plugin/StoredComponentState.h"

#include <JuceHeader.h>

#include <cstring>

namespace StateDamage
{
inline const char* const hostileValues[] = {
    "", "text", "nan", "NaN", "-nan", "inf", "-inf", "1e39", "-1e39", "1e308", "1e999", "-1e300",
    "99999999999999999999999", "-2147483649", "4294967296", "0x7fffffff", "-0", "1.#INF", "  7  ", "3,5",
    "\xc3\xa9\xe2\x82\xac", "MOD:", "FX:", "MOD:abc 10 -20", "FX:x 10 10 10", "MOD:999999999999999999 10",
    "FX:-10 0 1e9 420 421", "MOD:\t10\n20\r30", "MOD:10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160 170 180 190 200 210 "
    "220 230 240 250 260 270 280 290 300 310 320 330 340 350 360 370 380 390 400 410 420 430 440 450 460 470 480 490 500 510 "
    "520 530 540 550 560 570 580 590 600 610 620 630",
    "0,0,1;0.5,2,3;x,y,z", "-1", "2", "1000", "0.5",
};

inline juce::String anyOf (juce::Random& random, const juce::StringArray& choices)
{
    return choices[random.nextInt (choices.size())];
}

inline juce::String hostileValue (juce::Random& random)
{
    return hostileValues[random.nextInt ((int) std::size (hostileValues))];
}

// An identifier that may or may not exist: real ones with their indices out of range,
// other prefixes, or plain junk.
inline juce::String hostileId (juce::Random& random)
{
    const juce::StringArray prefixes { "A0_", "A1_", "A2_", "M_Z0_", "F_Z0_", "M_L99_", "F_U40_", "S_Q7_", "zz", "A9_", "M_", "F_" };
    return anyOf (random, prefixes) + juce::String::charToString ((juce::juce_wchar) ('a' + random.nextInt (26)))
           + juce::String (random.nextInt (1000));
}

inline juce::XmlElement& anyElementOf (juce::XmlElement& root, juce::Random& random)
{
    const auto numChildren = root.getNumChildElements();
    const auto pick = random.nextInt (numChildren + 1);
    return pick == numChildren ? root : *root.getChildElement (pick);
}

// One damage to the document: a value made hostile, an attribute or tree added, lost,
// renamed or duplicated.
inline void damage (juce::XmlElement& root, juce::Random& random)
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
inline void damage (juce::MemoryBlock& chunk, juce::Random& random)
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

// One damage to the tail behind the chunk (eight zero bytes, the private block, its size
// as 64 bits, the marker): a size field that does not fit or is a bit off, or flipped
// bits among the last bytes.
inline void damageTail (juce::MemoryBlock& stored, juce::Random& random)
{
    const auto size = stored.getSize();
    if (size < StoredComponentState::markerSize + StoredComponentState::sizeFieldSize)
        return;
    auto* bytes = static_cast<juce::uint8*> (stored.getData());
    const auto sizeFieldAt = size - StoredComponentState::markerSize - StoredComponentState::sizeFieldSize;
    if (random.nextBool())
    {
        const auto written = juce::ByteOrder::littleEndianInt64 (bytes + sizeFieldAt);
        const juce::uint64 sizeFields[] = {
            0, 1, written - 1, written + 1, sizeFieldAt, sizeFieldAt + 1000, (1ull << 40) + 100, ~0ull, (juce::uint64) random.nextInt64()
        };
        const auto sizeField = sizeFields[random.nextInt ((int) std::size (sizeFields))];
        for (std::size_t byte = 0; byte < StoredComponentState::sizeFieldSize; ++byte)
            bytes[sizeFieldAt + byte] = (juce::uint8) (sizeField >> (8 * byte));
    }
    else
    {
        const auto reach = (int) juce::jmin (size, (std::size_t) 64);
        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
            bytes[size - 1 - (std::size_t) random.nextInt (reach)] ^= (juce::uint8) (1 << random.nextInt (8));
    }
}
} // namespace StateDamage
