#pragma once

#include "data/fx/FxUnitCommon.h"

// Records of the time effects (heads "F_J0_" to "F_J2_"). Their trigger is a
// modulatable switch: its value holds the position (0 off, 1 on).

struct TapeStopData : FxUnitCommon
{
    FxSwitch sync { false };
    FxParam time { 0.5f };
    FxParam syncTime { 4.0f }; // index into 1/64 ... 1/1; 4 is 1/4
    FxParam trigger { 0.0f };
    FxInteger clockType { 0 }; // 0 normal, 1 triplet, 2 dotted

    static const FxFieldTable<TapeStopData>& fields();
};

/** Records the input and plays it back reversed. */
struct ReverseData : FxUnitCommon
{
    FxSwitch sync { false };
    FxParam duration { 0.4f };
    FxParam syncDuration { 2.0f }; // index into 1/128 ... 1/1; 2 is 1/32
    FxInteger clockType { 0 };     // 0 normal, 1 triplet, 2 dotted
    FxParam trigger { 0.0f };
    FxParam playSpeed { 0.5f };
    FxParam volume { 0.5f };
    FxParam mix { 1.0f };
    FxNumber lpFreq { 1.0f };
    FxNumber hpFreq { 0.0f };

    static const FxFieldTable<ReverseData>& fields();
};

// The repeat records the input and plays it back forwards, with the reverse's controls.
using RptData = ReverseData;
