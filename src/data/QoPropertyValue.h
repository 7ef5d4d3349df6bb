#pragma once

#include <JuceHeader.h>
#include <cstdint>

// Conversions of property and parameter values into record fields. Values come from
// hand-editable documents, so every conversion is total: nothing throws, a non-finite
// number reads as 0 and an integer saturates before it is truncated.
namespace QoPropertyValue
{
    // Non-finite becomes 0; finite values pass unchanged.
    float finite (float v) noexcept;

    // The float nearest to a parsed double: non-finite becomes 0, beyond the float
    // range saturates.
    float fromDouble (double v) noexcept;

    // Truncated toward zero after saturating to the 32-bit range; non-finite reads 0.
    int32_t toInt (float v) noexcept;

    // A switch is on above one half.
    constexpr bool isOn (float v) noexcept { return v > 0.5f; }

    // A modulation slot source: channel plus one, 1-56; anything else is 0 (none).
    int32_t toModSource (float v) noexcept;

    // A control-sequencer lane: 1-16; anything else is 0 (none).
    int32_t toLane (float v) noexcept;

    // Text to number: a missing or non-numeric text reads 0.
    float parse (const juce::String& text);

    // The property's value through its text form, so a bool reads 1 or 0 and a
    // missing property reads 0.
    float read (const juce::ValueTree& tree, const juce::Identifier& property);
} // namespace QoPropertyValue
