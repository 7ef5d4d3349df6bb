#pragma once

#include "data/fx/FxUnitCommon.h"

// Records of the stereo utilities and the scope (heads "F_I0_" to "F_I3_").

/** Gain, pan and width. */
struct UtilityData : FxUnitCommon
{
    FxParam gain { 0.5f };
    FxParam pan { 0.5f }; // 0.5 centre
    FxParam width { 0.5f };

    static const FxFieldTable<UtilityData>& fields();
};

struct HaasData : FxUnitCommon
{
    FxParam delay { 0.5f }; // 0.5 delays neither channel

    static const FxFieldTable<HaasData>& fields();
};

struct BassMonoData : FxUnitCommon
{
    FxParam freq { 0.5f }; // below it the signal becomes mono
    FxParam bassGain { 0.5f };

    static const FxFieldTable<BassMonoData>& fields();
};

/** The scope follows no sequencer lane, so it has no track. */
struct ScopeData
{
    FxSwitch power { true };
    FxInteger source { 0 }; // 0 left, 1 right

    static const FxFieldTable<ScopeData>& fields();
};
