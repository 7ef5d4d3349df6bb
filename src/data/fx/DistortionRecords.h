#pragma once

#include "data/fx/FxUnitCommon.h"

#include <atomic>

// Records of the distortion kinds (heads "F_E0_" to "F_E4_").

/** Sample-rate and bit reduction. */
struct LofiData : FxUnitCommon
{
    FxInteger quantizeMode { 0 }; // character of the bit reduction, 0 to 2
    FxNumber hpFreq { 0.0f };
    FxNumber lpFreq { 1.0f };
    FxParam srFactor { 1.0f };
    FxParam bitFactor { 1.0f };
    FxParam qualityFactor { 1.0f };
    FxParam mix { 1.0f };

    // Display hand-off: the unit sets the two values, then raises displayChanged.
    std::atomic<bool> displayChanged { true };
    FxInteger displaySampleRate { 44100 }; // Hz
    FxInteger displayLevels { 65535 };     // quantisation levels

    static const FxFieldTable<LofiData>& fields();
};

struct ClipData : FxUnitCommon
{
    FxInteger clipMode { 0 }; // 0 hard, 1 soft, 2 cubic, 3 sine
    FxNumber hpFreq { 0.0f };
    FxNumber lpFreq { 1.0f };
    FxParam drive { 0.0f };
    FxParam gain { 0.5f };
    FxParam mix { 1.0f };

    static const FxFieldTable<ClipData>& fields();
};

/** Overdrive, distortion and saturation. */
struct OdDistData : FxUnitCommon
{
    FxInteger driveType { 0 }; // 0 overdrive, 1 distortion, 2 saturation
    FxNumber lowGain { 0.5f };
    FxNumber midGain { 0.5f };
    FxNumber highGain { 0.5f };
    FxParam drive { 0.0f };
    FxParam gain { 0.5f };
    FxParam mix { 1.0f };

    static const FxFieldTable<OdDistData>& fields();
};

struct WavefolderData : FxUnitCommon
{
    FxNumber displayDrive { 0.0f }; // drive the display's transfer curve is drawn with
    FxNumber hpFreq { 0.0f };
    FxNumber lpFreq { 1.0f };
    FxParam drive { 0.0f };
    FxParam gain { 0.5f };
    FxParam mix { 1.0f };

    static const FxFieldTable<WavefolderData>& fields();
};

struct PulseModData : FxUnitCommon
{
    FxInteger rectMode { 0 }; // 0 none, 1 half-wave, 2 full-wave
    FxNumber hpFreq { 0.0f };
    FxNumber lpFreq { 1.0f };
    FxParam pulseWidth { 0.5f };
    FxParam pulseTrain { 0.5f };
    FxParam amp { 0.8f };
    FxParam gain { 0.5f };
    FxParam mix { 1.0f };

    static const FxFieldTable<PulseModData>& fields();
};
