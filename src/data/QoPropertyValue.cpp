/*
 * Turns numbers and text from documents into field values without ever failing: a non-finite value
 * reads 0, doubles saturate to the float range, integers saturate to the 32-bit range before
 * truncation, and sources or lanes outside their ranges read 0.
 */
#include "data/QoPropertyValue.h"

#include "data/ModId.h"

#include <cmath>
#include <limits>

namespace QoPropertyValue
{
float finite (float v) noexcept
{
    return std::isfinite (v) ? v : 0.0f;
}

float fromDouble (double v) noexcept
{
    if (! std::isfinite (v))
        return 0.0f;
    constexpr auto maxFloat = static_cast<double> (std::numeric_limits<float>::max());
    return static_cast<float> (juce::jlimit (-maxFloat, maxFloat, v));
}

int32_t toInt (float v) noexcept
{
    if (! std::isfinite (v))
        return 0;
    const auto wide = static_cast<double> (v);
    // Compared as doubles because a float cannot hold INT32_MAX exactly, and casting an
    // out-of-range float to an int is undefined; 3e9 gives INT32_MAX and -2.7 gives -2.
    if (wide >= static_cast<double> (std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (wide <= static_cast<double> (std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t> (wide);
}

int32_t toModSource (float v) noexcept
{
    const auto source = toInt (v);
    return (source >= 0 && source <= ModIds::maxSlotSource) ? source : 0;
}

int32_t toLane (float v) noexcept
{
    constexpr int32_t numLanes = 16;
    const auto lane = toInt (v);
    return (lane >= 0 && lane <= numLanes) ? lane : 0;
}

float parse (const juce::String& text)
{
    return fromDouble (text.getDoubleValue());
}

float read (const juce::ValueTree& tree, const juce::Identifier& property)
{
    return parse (tree.getProperty (property, 0.0).toString());
}
} // namespace QoPropertyValue
