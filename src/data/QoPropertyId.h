#pragma once

#include <JuceHeader.h>

#include <array>

// Reads the characters of a property ID ("M_A0_j2": head, control letter, field digit)
// in place. Safe on the audio thread: nothing here allocates.
namespace QoPropertyId
{
    // The character at pos, or 0 when the ID is shorter.
    inline juce::juce_wchar charAt (const juce::String& id, int pos) noexcept
    {
        auto p = id.getCharPointer();
        for (int i = 0; i < pos; ++i)
        {
            if (p.isEmpty())
                return 0;
            ++p;
        }
        return *p;
    }

    // The value of a digit character; any other character reads as 0.
    constexpr int digitValue (juce::juce_wchar c) noexcept
    {
        return (c >= '0' && c <= '9') ? int (c - '0') : 0;
    }

    inline int digitAt (const juce::String& id, int pos) noexcept { return digitValue (charAt (id, pos)); }

    // The field digit: the ID's last character read as a digit.
    inline int lastDigit (const juce::String& id) noexcept { return digitValue (id.getLastCharacter()); }

    // An ID read once. A character past the ID's end reads 0, a unit that is not a
    // digit reads 0, and the field digit is always the last character's.
    struct Parts
    {
        juce::juce_wchar kind;   // unit IDs: the kind letter ("M_A0_j2": 'A'); main-filter IDs: 'A'
        int unit;                // unit IDs: the unit digit; main-filter IDs: the group
        juce::juce_wchar letter; // the control letter
        int digit;               // the field digit
    };

    namespace detail
    {
        // The first characters of an ID, 0 past its end.
        template <size_t N>
        std::array<juce::juce_wchar, N> leadingChars (const juce::String& id) noexcept
        {
            std::array<juce::juce_wchar, N> chars {};
            auto p = id.getCharPointer();
            for (size_t i = 0; i < N && ! p.isEmpty(); ++i, ++p)
                chars[i] = *p;
            return chars;
        }
    } // namespace detail

    // "A{group}_{letter}{digit}", the main filter's IDs.
    inline Parts parseFilterId (const juce::String& id) noexcept
    {
        const auto c = detail::leadingChars<4> (id);
        return { c[0], digitValue (c[1]), c[3], lastDigit (id) };
    }

    // "{prefix}_{kind}{unit}_{letter}{digit}", the IDs of modulation and rack units.
    inline Parts parseUnitId (const juce::String& id) noexcept
    {
        const auto c = detail::leadingChars<6> (id);
        return { c[2], digitValue (c[3]), c[5], lastDigit (id) };
    }
} // namespace QoPropertyId
