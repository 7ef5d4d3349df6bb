#pragma once

#include "data/QoPropertyId.h"
#include "data/QoPropertyValue.h"
#include "data/QoRelaxedAtomic.h"

#include <cstdint>

// One modulatable parameter: a plain value and two modulation slots. The field digit
// of a property ID picks what a value sets: 0 value, 1 source 1, 2 depth 1,
// 3 source 2, 4 depth 2. The engines read `value` once per block and add the slots'
// depth-scaled signals only while `modOn` is set.
template <typename T>
struct MyParam
{
    QoRelaxedAtomic<T> value;
    QoRelaxedAtomic<float> depth1 { 0.0f }; // signed, -1 to 1
    QoRelaxedAtomic<float> depth2 { 0.0f };
    QoRelaxedAtomic<int32_t> src1 { 0 };    // modulation channel plus one, 0 none
    QoRelaxedAtomic<int32_t> src2 { 0 };
    QoRelaxedAtomic<bool> modOn { false };

    constexpr MyParam (T initialValue = T{}) noexcept : value (initialValue) {}

    // Stores v into the field that the ID's last character selects. Allocation free.
    void handleParamVals (const juce::String& id, float v) noexcept
    {
        setField (QoPropertyId::lastDigit (id), v);
    }

    void setField (int digit, float v) noexcept
    {
        v = QoPropertyValue::finite (v);
        switch (digit)
        {
            case 0: value = static_cast<T> (v); return;
            case 1: src1 = QoPropertyValue::toModSource (v); break;
            case 2: depth1 = v; break;
            case 3: src2 = QoPropertyValue::toModSource (v); break;
            case 4: depth2 = v; break;
            default: return;
        }
        modOn = (src1.load() > 0 && depth1.load() != 0.0f) || (src2.load() > 0 && depth2.load() != 0.0f);
    }
};
