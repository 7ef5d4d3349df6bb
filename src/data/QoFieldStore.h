#pragma once

#include "data/MyParam.h"
#include "data/QoPropertyValue.h"
#include "data/QoRelaxedAtomic.h"

#include <cstdint>

/** An integer field that names a control-sequencer lane (1 to 16, anything else none). */
struct QoLane : QoRelaxedAtomic<int32_t>
{
    using QoRelaxedAtomic<int32_t>::QoRelaxedAtomic;
    using QoRelaxedAtomic<int32_t>::operator=;
};

/** An integer field that names a modulation source: channel plus one, 1-56, 0 none. */
struct QoModSource : QoRelaxedAtomic<int32_t>
{
    using QoRelaxedAtomic<int32_t>::QoRelaxedAtomic;
    using QoRelaxedAtomic<int32_t>::operator=;
};

// How a property value is stored into a record field: the field's type is its rule.
// A switch is on above 0.5, an integer is the value truncated toward zero, a lane is
// 1 to 16 or none, a modulation source is a channel plus one or none, a number is stored unchanged unless it is not finite, and a
// modulatable parameter takes the field that the ID's digit selects. Allocation free.
namespace QoFieldStore
{
    inline void store (QoRelaxedAtomic<bool>& target, int, float value) noexcept { target = QoPropertyValue::isOn (value); }
    inline void store (QoRelaxedAtomic<int32_t>& target, int, float value) noexcept { target = QoPropertyValue::toInt (value); }
    inline void store (QoLane& target, int, float value) noexcept { target = QoPropertyValue::toLane (value); }
    inline void store (QoModSource& target, int, float value) noexcept { target = QoPropertyValue::toModSource (value); }
    inline void store (QoRelaxedAtomic<float>& target, int, float value) noexcept { target = QoPropertyValue::finite (value); }
    inline void store (MyParam<float>& target, int digit, float value) noexcept { target.setField (digit, value); }

    // The value a field holds, as the documents write it: a double, an int or a bool.
    inline juce::var read (const QoRelaxedAtomic<bool>& field) { return field.load(); }
    inline juce::var read (const QoRelaxedAtomic<int32_t>& field) { return (int) field.load(); }
    inline juce::var read (const QoRelaxedAtomic<float>& field) { return (double) field.load(); }
    inline juce::var read (const MyParam<float>& field) { return (double) field.value.load(); }

    // Sets a field to its default value (a parameter's value; its slots stay empty).
    template <typename Field>
    void reset (Field& field, float defaultValue) noexcept
    {
        if constexpr (std::is_same_v<Field, MyParam<float>>)
            field.value = defaultValue;
        else
            field = static_cast<decltype (field.load())> (defaultValue);
    }
} // namespace QoFieldStore
