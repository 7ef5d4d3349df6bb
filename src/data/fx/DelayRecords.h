#pragma once

#include "data/fx/FxDisplayCoefs.h"
#include "data/fx/FxUnitCommon.h"

#include <atomic>

// Records of the delay family (heads "F_B0_" to "F_B5_"). Every delay shares
// DelayDataBase; a kind adds its own letters, which never overlap the shared ones.

struct DelayDataBase : FxUnitCommon
{
    FxSwitch pingPong { false };
    FxSwitch swap { false };
    FxSwitch crossFeedback { false };
    FxSwitch invertFeedback { false };
    FxSwitch reverse { false };
    FxSwitch sync { true };
    FxInteger clockType { 2 };         // 0 normal, 1 triplet, 2 dotted
    FxParam syncTime { 4.0f };         // index into 1/128 ... 1/1; 4 is 1/8
    FxParam time { 0.5f };
    FxParam lrOffset { 0.5f };
    FxParam feedback { 0.5f };
    FxParam hpFreq { 0.0f };
    FxParam lpFreq { 1.0f };
    FxParam mix { 0.3f };
    FxParam input { 0.9f };
    FxNumber duckSens { 0.0f };
    FxNumber duckRelease { 0.5f };

    static const FxFieldTable<DelayDataBase>& fields();
};

struct GrnDlData : DelayDataBase
{
    FxSwitch shifterOn { true };
    FxInteger shifterPlacement { 0 }; // 0 on the output, 1 in the feedback
    FxParam tune { 0.0f };
    FxParam fine { 0.5f };
    FxParam grainLength { 0.5f };
    FxParam pitchRnd { 0.0f };

    static const FxFieldTable<GrnDlData>& fields();
};

// The reversed grain delay has the grain delay's controls.
using RevGrnDlData = GrnDlData;

struct ResoDlData : DelayDataBase
{
    FxSwitch resonatorOn { true };
    FxParam note { 36.0f };
    FxParam fine { 0.5f };
    FxParam decay { 0.5f };
    FxParam color { 0.8f };

    static const FxFieldTable<ResoDlData>& fields();
};

struct ModDlData : DelayDataBase
{
    FxParam rate { 0.367313f };
    FxParam depth { 0.5f };
    FxParam stereo { 0.5f };

    static const FxFieldTable<ModDlData>& fields();
};

struct MTapDlData : DelayDataBase
{
    FxParam timeSpread { 0.1f };

    static const FxFieldTable<MTapDlData>& fields();
};

struct FilterDlData : DelayDataBase
{
    FxParam freq { 0.5253f };
    FxParam width { 0.5f };
    FxParam outGain { 0.0f };

    // Response display hand-off: the unit writes displayCoefs, then raises the flag.
    std::atomic<bool> displayCoefsValid { true };
    FxDisplayCoefs displayCoefs = defaultFxDisplayCoefs();

    static const FxFieldTable<FilterDlData>& fields();
};
