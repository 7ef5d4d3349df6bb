#pragma once

#include "data/fx/FxUnitCommon.h"

#include <atomic>

// Records of the modulation effects (heads "F_C0_" to "F_C7_") and of the ring
// modulator, which no head reaches yet.

struct ChorusData : FxUnitCommon
{
    FxNumber hpFreq { 0.1033f };
    FxNumber lpFreq { 0.96731f };
    FxSwitch invertFeedback { false };
    FxParam rate { 0.5f };
    FxParam centreDelay { 0.5f };
    FxParam depth { 0.5f };
    FxParam feedback { 0.0f };
    FxParam stereo { 1.0f };
    FxParam mix { 0.5f };

    static const FxFieldTable<ChorusData>& fields();
};

/** Three voices: left, centre, right. */
struct TriChorusData : FxUnitCommon
{
    FxNumber hpFreq { 0.234f };
    FxNumber lpFreq { 0.674f };
    FxParam depthLeft { 0.5f };
    FxParam depthCenter { 0.5f };
    FxParam depthRight { 0.5f };
    FxParam rate { 0.5f };
    FxParam stereo { 1.0f };
    FxParam mix { 0.5f };

    static const FxFieldTable<TriChorusData>& fields();
};

struct VibratoData : FxUnitCommon
{
    FxNumber hpFreq { 0.1033f };
    FxNumber lpFreq { 0.96731f };
    FxParam rate { 0.5f };
    FxParam depth { 0.35f };
    FxParam stereo { 0.0f };
    FxParam gain { 0.5f };

    static const FxFieldTable<VibratoData>& fields();
};

struct FlangerData : FxUnitCommon
{
    FxInteger waveIndex { 0 }; // 0 sine, 1 triangle
    FxNumber hpFreq { 0.0f };
    FxSwitch invertFeedback { false };
    FxParam rate { 0.2f };
    FxParam centreDelay { 0.25f };
    FxParam depth { 0.5f };
    FxParam feedback { 0.6f };
    FxParam stereo { 0.3f };
    FxParam mix { 0.5f };

    static const FxFieldTable<FlangerData>& fields();
};

struct BbpFlangerData : FxUnitCommon
{
    FxInteger waveIndex { 0 }; // 0 "Down", 1 "Up"
    FxNumber hpFreq { 0.0f };
    FxSwitch invertFeedback { false };
    FxParam rate { 0.2f };
    FxParam depth { 0.5f };
    FxParam feedback { 0.7f };
    FxParam stereo { 0.0f };
    FxParam gain { 0.5f };
    FxParam mix { 0.5f };

    static const FxFieldTable<BbpFlangerData>& fields();
};

struct PhaserData : FxUnitCommon
{
    FxInteger waveIndex { 0 }; // 0 sine, 1 triangle
    FxInteger stage { 0 };     // index 0 to 4 of the stage counts
    FxSwitch invertFeedback { false };
    FxParam rate { 0.4f };
    FxParam centreFrequency { 0.481f };
    FxParam depth { 0.5f };
    FxParam feedback { 0.4f };
    FxParam stereo { 0.1f };
    FxParam mix { 1.0f };

    static const FxFieldTable<PhaserData>& fields();
};

/** Two comb filters. */
struct DuCombData : FxUnitCommon
{
    FxSwitch delay1Long { false };
    FxSwitch delay2Long { false };
    FxSwitch crossFeedback { false };
    FxParam delay1 { 0.3f };
    FxParam delay2 { 0.0f };
    FxParam feedback { 0.5f };
    FxParam tone { 0.5f };
    FxParam gain { 0.5f };
    FxParam mix { 0.5f };

    static const FxFieldTable<DuCombData>& fields();
};

/** Tremolo and auto-pan. */
struct TrePanData : FxUnitCommon
{
    FxSwitch sync { true };
    FxInteger clockType { 0 }; // 0 normal, 1 triplet, 2 dotted
    FxInteger waveIndex { 0 }; // "Sin", "Tri", "ExpLog", "Down"
    FxParam rate { 0.5f };
    FxParam syncRate { 4.0f }; // index into 4/1 ... 1/64; 4 is 1/4
    FxParam depth { 1.0f };
    FxParam startPhase { 0.0f };
    FxParam shape { 0.0f };
    FxParam lrOffset { 0.0f };
    FxParam gain { 0.5f };

    // Raised when the wave picture must be redrawn; the wave display clears it.
    std::atomic<bool> waveChanged { false };

    static const FxFieldTable<TrePanData>& fields();
};

struct RingModData : FxUnitCommon
{
    FxParam width { 0.5f };

    static const FxFieldTable<RingModData>& fields();
};
