#pragma once

#include <JuceHeader.h>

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
} // namespace QoPropertyId
