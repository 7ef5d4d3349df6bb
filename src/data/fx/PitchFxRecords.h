#pragma once

#include "data/fx/FxUnitCommon.h"

// Records of the pitch kinds (heads "F_F0_" and "F_F1_").

struct PShifterData : FxUnitCommon
{
    FxParam tune { 0.0f }; // semitones, -12 to +12
    FxParam fine { 0.5f };
    FxParam grainSize { 0.5f };
    FxParam mix { 1.0f };

    static const FxFieldTable<PShifterData>& fields();
};

struct FreqShifterData : FxUnitCommon
{
    FxParam freq { 0.5f };
    FxParam fine { 0.5f };
    FxParam lrOffset { 0.0f };
    FxParam sideband { 1.0f }; // lower to upper sideband
    FxParam mix { 1.0f };

    static const FxFieldTable<FreqShifterData>& fields();
};
