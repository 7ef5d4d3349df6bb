#pragma once

#include "data/fx/FxUnitCommon.h"

// Records of the reverb kinds (heads "F_H0_" to "F_H2_"). The modulated and the
// tremolo reverb extend the plain reverb's controls with their own.

struct ReverbData : FxUnitCommon
{
    FxParam preDelay { 0.0f };
    FxParam hiDamp { 0.5f };
    FxParam gain { 0.5f };
    FxParam hpFreq { 0.0f };
    FxParam lpFreq { 1.0f };
    FxParam mix { 0.3f };
    FxParam decay { 0.35f };
    FxNumber duckSens { 0.0f };
    FxNumber duckRelease { 0.5f };

    static const FxFieldTable<ReverbData>& fields();
};

struct ModVerbData : ReverbData
{
    FxInteger modPlacement { 0 }; // 0 the input, 1 the tail
    FxParam rate { 0.3f };
    FxParam depth { 0.3f };

    static const FxFieldTable<ModVerbData>& fields();
};

// The pitch reverb has the modulated reverb's controls; no head reaches it yet.
using PitchVerbData = ModVerbData;

struct TremVerbData : ReverbData
{
    FxInteger tremPlacement { 0 }; // 0 before the reverb, 1 after
    FxSwitch sync { false };
    FxInteger clockType { 0 };     // 0 normal, 1 triplet, 2 dotted
    FxParam syncRate { 4.0f };     // index into 4/1 ... 1/64; 4 is 1/4
    FxParam rate { 0.5f };
    FxParam depth { 0.5f };

    static const FxFieldTable<TremVerbData>& fields();
};
