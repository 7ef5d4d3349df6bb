#pragma once

#include "data/fx/FxDisplayCoefs.h"
#include "data/fx/FxUnitCommon.h"

#include <atomic>
#include <vector>

// Records of the filters and equalisers (heads "F_D0_" to "F_D4_").
// Display fields carry no letter: a unit hands its curve to its display through them.

struct BiquadData : FxUnitCommon
{
    std::atomic<bool> displayCoefsValid { false };
    FxInteger type { 0 }; // "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI"
    FxParam cutoff { 1.0f };
    FxParam q { 0.0f };
    FxParam gain { 0.5f };
    FxDisplayCoefs displayCoefs = defaultFxDisplayCoefs();

    static const FxFieldTable<BiquadData>& fields();
};

struct LadderData : FxUnitCommon
{
    std::atomic<bool> displayCoefsValid { false };
    FxInteger mode { 0 }; // "LP", "BP", "HP"
    FxInteger settingG { 0 };
    FxNumber smooth { 0.3f };
    FxParam cutoff { 1.0f };
    FxParam resonance { 0.0f };
    FxParam drive { 0.0f };
    FxDisplayCoefs displayCoefs = defaultFxDisplayCoefs();

    static const FxFieldTable<LadderData>& fields();
};

struct ThreeBandEqData : FxUnitCommon
{
    std::atomic<bool> responseChanged { false };
    FxNumber hpFreq { 0.0f };
    FxNumber lpFreq { 1.0f };
    FxParam highFreq { 0.5f };
    FxParam highGain { 0.5f };
    FxParam midFreq { 0.5f };
    FxParam midGain { 0.5f };
    FxParam lowFreq { 0.5f };
    FxParam lowGain { 0.5f };
    std::vector<double> response; // guarded by responseLock
    juce::CriticalSection responseLock;

    static const FxFieldTable<ThreeBandEqData>& fields();
};

/** Vowel filter. */
struct FormantData : FxUnitCommon
{
    FxSwitch morph { false };
    FxInteger speaker { 0 }; // 0 men, 1 women, 2 children
    FxParam vowel { 0.0f };  // "A", "E", "I", "O", "U"
    FxParam smooth { 0.5f };
    FxParam gain { 0.5f };
    FxParam mix { 1.0f };
    FxParam morphPos { 0.0f };
    FxInteger morphVowel1 { 0 };
    FxInteger morphVowel2 { 1 };
    FxInteger morphVowel3 { 3 };

    static const FxFieldTable<FormantData>& fields();
};

struct TiltEqData : FxUnitCommon
{
    std::atomic<bool> responseChanged { false };
    FxNumber hpFreq { 0.0f };
    FxNumber lpFreq { 1.0f };
    FxParam centre { 0.5f };
    FxParam tilt { 0.5f };
    FxParam q { 0.5f };
    std::vector<double> response; // guarded by responseLock
    juce::CriticalSection responseLock;

    static const FxFieldTable<TiltEqData>& fields();
};
