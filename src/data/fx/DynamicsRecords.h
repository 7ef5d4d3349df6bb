#pragma once

#include "data/fx/FxUnitCommon.h"

#include <vector>

// Records of the dynamics kinds (heads "F_G0_" to "F_G3_").
// The compressor and gate meters: a unit appends level samples to meterLevels while
// holding meterLock (only ever try-entering it on the audio thread, into reserved
// storage); the display takes the whole list over under the lock by swapping it with
// its own. Both sides reserve meterLevelCapacity, so a unit that appends no more than
// that between two polls never allocates.
constexpr size_t meterLevelCapacity = 256;

struct CompData : FxUnitCommon
{
    FxSwitch autoMakeup { false };
    FxParam threshold { 0.8728f };
    FxParam ratio { 0.552f };
    FxParam outGain { 0.5f };
    FxParam mix { 1.0f };
    FxNumber attack { 0.15f };
    FxNumber release { 0.43f };
    std::vector<float> meterLevels; // guarded by meterLock
    FxNumber meterValue { 0.0f };
    juce::CriticalSection meterLock;

    static const FxFieldTable<CompData>& fields();
};

struct GateData : FxUnitCommon
{
    FxParam threshold { 0.5f };
    FxParam ratio { 0.5f };
    FxNumber attack { 0.03f };
    FxNumber release { 0.5f };
    std::vector<float> meterLevels; // guarded by meterLock
    FxNumber meterValue { 0.0f };
    juce::CriticalSection meterLock;

    static const FxFieldTable<GateData>& fields();
};

struct EnvShaperData : FxUnitCommon
{
    FxParam attack { 0.5f };  // emphasis (above 0.5) or de-emphasis of transients
    FxParam sustain { 0.5f };
    FxParam mix { 1.0f };

    static const FxFieldTable<EnvShaperData>& fields();
};

struct LimiterData : FxUnitCommon
{
    FxParam threshold { 0.96138f };
    FxParam release { 0.5f };
    FxParam inGain { 0.5f };

    static const FxFieldTable<LimiterData>& fields();
};
