#pragma once

#include "data/MyParam.h"

#include <array>

// The per-filter, per-band, per-vowel and per-voice records of the main filter's
// engines. Each engine reads them through an index, so the layout of every entry of
// an array is the same.

struct DualFilterParams
{
    QoRelaxedAtomic<bool> on { true };
    QoRelaxedAtomic<int32_t> kind { 0 };
    QoRelaxedAtomic<int32_t> mode { 0 };
    MyParam<float> param1 { 1.0f };
    MyParam<float> param2 { 0.0f };
    MyParam<float> param3 { 0.0f };
    MyParam<float> param4 { 0.0f };
};

struct XoverBandParams
{
    QoRelaxedAtomic<bool> mute { false };
    QoRelaxedAtomic<bool> solo { false };
    QoRelaxedAtomic<bool> thirdFlag { false };
    MyParam<float> drive { 0.0f };
    MyParam<float> haas { 0.0f };
    MyParam<float> pan { 0.5f };
    MyParam<float> level { 1.0f };
    MyParam<float> mix { 1.0f };
};

struct FormantVowelParams
{
    QoRelaxedAtomic<bool> morphOn { false };
    QoRelaxedAtomic<int32_t> voice { 0 };
    MyParam<float> vowel;
    MyParam<float> morphPos { 0.0f };
    std::array<QoRelaxedAtomic<int32_t>, 3> morphVowels { 0, 1, 3 };
};

struct ResonatorUnitParams
{
    QoRelaxedAtomic<bool> on { true };
    MyParam<float> note;
    MyParam<float> fine { 0.5f };
    MyParam<float> pan;
    MyParam<float> gain { 0.5f };
};
