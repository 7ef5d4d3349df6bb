#pragma once

#include "data/MyParam.h"

#include <array>

// The per-filter, per-band, per-vowel and per-voice records of the main filter's
// engines. Each engine reads them through an index, so the layout of every entry of
// an array is the same. Their defaults are rows of FilterControls.h.

struct DualFilterParams
{
    QoRelaxedAtomic<bool> on;
    QoRelaxedAtomic<int32_t> kind;
    QoRelaxedAtomic<int32_t> mode;
    MyParam<float> param1;
    MyParam<float> param2;
    MyParam<float> param3;
    MyParam<float> param4;
};

struct XoverBandParams
{
    QoRelaxedAtomic<bool> mute;
    QoRelaxedAtomic<bool> solo;
    QoRelaxedAtomic<bool> thirdFlag;
    MyParam<float> drive;
    MyParam<float> haas;
    MyParam<float> pan;
    MyParam<float> level;
    MyParam<float> mix;
};

struct FormantVowelParams
{
    QoRelaxedAtomic<bool> morphOn;
    QoRelaxedAtomic<int32_t> voice;
    MyParam<float> vowel;
    MyParam<float> morphPos;
    std::array<QoRelaxedAtomic<int32_t>, 3> morphVowels;
};

struct ResonatorUnitParams
{
    QoRelaxedAtomic<bool> on;
    MyParam<float> note;
    MyParam<float> fine;
    MyParam<float> pan;
    MyParam<float> gain;
};
