/*
 * Resolves the per-slot knob property keys, and reads and writes the component properties the
 * looks draw from. Slot keys live in function-local static arrays, so callers get references to
 * identifiers made once. Each reader looks the key up in the component's property set and parses
 * what it finds. A missing or unparsable value gives the caller's default, and numbers are clamped
 * to the caller's range. writeColour stores a colour as the text that readColour parses back.
 */
#include "QoLookProps.h"

namespace QoPropKey
{
namespace
{
// Built once, so painting a knob never assembles a key.
const juce::Identifier& slotKey (const juce::Identifier (&keys)[3], int slot)
{
    // A slot outside 1 to 3 asserts in debug builds and is clamped otherwise, so slot 0 gives the
    // first key and slot 4 the third.
    jassert (slot >= 1 && slot <= 3);
    return keys[juce::jlimit (1, 3, slot) - 1];
}
} // namespace

const juce::Identifier& modDepth (int slot)
{
    static const juce::Identifier keys[3] = { "Mod1", "Mod2", "Mod3" };
    return slotKey (keys, slot);
}

const juce::Identifier& modTrackColor (int slot)
{
    static const juce::Identifier keys[3] = { "mod1trkcolor", "mod2trkcolor", "mod3trkcolor" };
    return slotKey (keys, slot);
}

const juce::Identifier& modPolarity (int slot)
{
    static const juce::Identifier keys[3] = { "polindex1", "polindex2", "polindex3" };
    return slotKey (keys, slot);
}
} // namespace QoPropKey

namespace QoLookProps
{
namespace
{
const juce::var* find (const juce::Component& c, const juce::Identifier& key)
{
    return c.getProperties().getVarPointer (key);
}

bool parseNumber (const juce::var& v, double& out)
{
    if (v.isInt() || v.isInt64() || v.isDouble() || v.isBool())
    {
        // Numbers and bools convert directly, with true giving 1.0; an infinite or NaN double
        // still fails the check below.
        out = static_cast<double> (v);
        return std::isfinite (out);
    }
    if (! v.isString())
        return false;

    const auto text = v.toString().trim();
    // Only text made of digits, signs, points and exponent letters reaches the conversion, so text
    // such as "12px" or "ten" gives the default.
    if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE"))
        return false;
    out = text.getDoubleValue();
    return std::isfinite (out);
}
} // namespace

juce::Colour readColour (const juce::Component& c, const juce::Identifier& key, juce::Colour fallback)
{
    const auto* v = find (c, key);
    if (v == nullptr)
        return fallback;
    // An integer var is taken as a packed ARGB value. Every other type, doubles included, goes
    // through its text form below.
    if (v->isInt() || v->isInt64())
        return juce::Colour (static_cast<juce::uint32> (static_cast<juce::int64> (*v)));

    auto text = v->toString().trim();
    if (text.startsWithIgnoreCase ("0x"))
        text = text.substring (2);
    else if (text.startsWithChar ('#'))
        text = text.substring (1);

    // More than eight digits cannot fit in 32 bits, so such text gives the default rather than
    // being cut short. Shorter text still parses: "ff" gives a colour with zero alpha.
    if (text.isEmpty() || text.length() > 8 || ! text.containsOnly ("0123456789abcdefABCDEF"))
        return fallback;
    return juce::Colour (static_cast<juce::uint32> (text.getHexValue32()));
}

float readNumber (const juce::Component& c, const juce::Identifier& key, float fallback, float lo, float hi)
{
    const auto* v = find (c, key);
    double value = 0.0;
    if (v == nullptr || ! parseNumber (*v, value))
        return fallback;
    // The value is clamped after conversion to float, so 250 read with the range 0 to 100 gives
    // 100.
    return juce::jlimit (lo, hi, static_cast<float> (value));
}

int readInt (const juce::Component& c, const juce::Identifier& key, int fallback, int lo, int hi)
{
    const auto* v = find (c, key);
    double value = 0.0;
    if (v == nullptr || ! parseNumber (*v, value))
        return fallback;
    // The value is truncated toward zero before clamping, so 2.9 gives 2 and -2.9 gives -2.
    // Clamping in double keeps a huge stored value from overflowing the int cast.
    return static_cast<int> (juce::jlimit (static_cast<double> (lo), static_cast<double> (hi), std::trunc (value)));
}

juce::String readText (const juce::Component& c, const juce::Identifier& key, const juce::String& fallback)
{
    const auto* v = find (c, key);
    // Any stored type comes back as its text form; only a missing key gives the fallback.
    return v == nullptr ? fallback : v->toString();
}

void writeColour (juce::Component& c, const juce::Identifier& key, juce::Colour colour)
{
    // Colour::toString writes eight hex digits, alpha first, which is the form readColour accepts.
    c.getProperties().set (key, colour.toString());
}
} // namespace QoLookProps
