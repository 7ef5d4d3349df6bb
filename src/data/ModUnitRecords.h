#pragma once

#include "data/QoFieldStore.h"

#include <array>

// The settings records of the modulation units, one per unit (one per macro for the
// macro units). The data handler fills them from the unit trees; each engine reads its
// own at the start of a block and writes the display fields after it. Every record
// opens with the control-sequencer lane (0 none, 1-16). Each record starts a cache line,
// so a unit's block touches as few lines as its record spans.

struct alignas (64) LfoData
{
    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoRelaxedAtomic<bool> bipolar { false };
    QoRelaxedAtomic<bool> invert { false };
    QoRelaxedAtomic<bool> squared { false };
    QoRelaxedAtomic<bool> saturate { false };
    QoRelaxedAtomic<int32_t> waveform { 0 };
    QoRelaxedAtomic<bool> sync { false };
    QoRelaxedAtomic<int32_t> divType { 0 };     // 0 straight, 1 triplet, 2 dotted
    MyParam<float> syncRate { 8.0f };
    MyParam<float> freeRate { 0.3f };
    MyParam<float> phase { 0.0f };
    MyParam<float> offset { 0.5f };
    MyParam<float> smooth { 0.0f };
    MyParam<float> level { 1.0f };
    QoRelaxedAtomic<float> dispPhase { 0.0f };
    QoRelaxedAtomic<float> dispValue { 0.0f };
};

struct alignas (64) TwodLfoData
{
    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoRelaxedAtomic<int32_t> figure { 0 };
    QoRelaxedAtomic<bool> sync { false };
    QoRelaxedAtomic<int32_t> divType { 0 };
    MyParam<float> syncRate { 7.0f };
    MyParam<float> freeRate { 0.3f };
    MyParam<float> shape { 0.0f };
    MyParam<float> size { 1.0f };
    QoRelaxedAtomic<float> dispX { 0.0f };
    QoRelaxedAtomic<float> dispY { 0.0f };
};

struct alignas (64) RndData
{
    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoRelaxedAtomic<bool> bipolar { false };
    QoRelaxedAtomic<bool> linear { false };
    QoRelaxedAtomic<bool> sync { false };
    QoRelaxedAtomic<int32_t> divType { 0 };
    MyParam<float> syncRate { 8.0f };
    MyParam<float> freeRate { 0.3f };
    MyParam<float> smooth { 0.0f };
    MyParam<float> output { 1.0f };
    QoRelaxedAtomic<float> dispValue1 { 0.0f };
    QoRelaxedAtomic<float> dispValue2 { 0.0f };
};

struct alignas (64) EnvfData
{
    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoRelaxedAtomic<bool> sidechain { false };
    MyParam<float> inGain { 0.5f };
    MyParam<float> rise { 0.0f };
    MyParam<float> fall { 0.3f };
    MyParam<float> delay { 0.0f };
    QoRelaxedAtomic<float> dispLevel { 0.0f };
};

struct alignas (64) XyData
{
    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    MyParam<float> x { 0.5f };
    MyParam<float> y { 0.5f };
    QoRelaxedAtomic<float> dispX { 0.5f };
    QoRelaxedAtomic<float> dispY { 0.5f };
};

struct alignas (64) StepSeqData
{
    static constexpr int numSteps = 16;

    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoRelaxedAtomic<bool> bipolar { false };
    QoRelaxedAtomic<bool> sync { true };
    QoRelaxedAtomic<int32_t> divType { 0 };
    MyParam<float> syncRate { 11.0f };
    MyParam<float> freeRate { 0.5f };
    MyParam<float> shuffle { 0.0f };
    MyParam<float> gate { 1.0f };
    MyParam<float> jitter { 0.0f };
    MyParam<float> smooth { 0.0f };
    MyParam<float> output { 1.0f };
    QoRelaxedAtomic<int32_t> rangeStart { 0 };  // first and last step played, 0-15, start <= end
    QoRelaxedAtomic<int32_t> rangeEnd { 15 };
    std::array<QoRelaxedAtomic<float>, numSteps> stepValues {};
    std::array<QoRelaxedAtomic<bool>, numSteps - 1> stepConnect {}; // item i joins step i to i + 1
    std::array<QoRelaxedAtomic<int32_t>, numSteps> stepShapes {};   // 0-6
    QoRelaxedAtomic<int32_t> dispStep { 0 };
};

struct alignas (64) MacroData
{
    QoLane ctrlSeqTrack { 0 };  // of the whole unit, in its first macro's record
    QoRelaxedAtomic<bool> macroOn { true };
    QoRelaxedAtomic<bool> bipolar { false };
    QoRelaxedAtomic<int32_t> mode { 0 };          // 0 knob, 1 button
    MyParam<float> knobValue { 0.0f };
    MyParam<float> buttonValue { 0.0f };
    QoRelaxedAtomic<int32_t> macroCount { 0 };    // in the first macro's record: macros shown minus one, 0-3
};

struct alignas (64) GateSeqData
{
    static constexpr int numCells = 16;

    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoRelaxedAtomic<bool> sync { true };
    QoRelaxedAtomic<int32_t> divType { 0 };
    MyParam<float> syncRate { 11.0f };
    MyParam<float> freeRate { 0.5f };
    QoRelaxedAtomic<int32_t> direction { 0 };
    QoRelaxedAtomic<bool> reverse { false };
    QoRelaxedAtomic<int32_t> stepCount { 16 };    // cells played, 1-16
    MyParam<float> shuffle { 0.0f };
    std::array<QoRelaxedAtomic<float>, numCells> cellLevels {};
    QoRelaxedAtomic<int32_t> dispStep { -1 };     // -1 while no cell plays
};

struct alignas (64) MathData
{
    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoModSource source1 { 0 };       // modulation channel plus one, 0 none
    QoModSource source2 { 0 };
    QoModSource source3 { 0 };
    QoRelaxedAtomic<int32_t> op1 { 0 };           // 0 add, 1 subtract, 2 multiply
    QoRelaxedAtomic<int32_t> op2 { 0 };
    QoRelaxedAtomic<float> srcLevel1 { 1.0f };
    QoRelaxedAtomic<float> srcLevel2 { 1.0f };
    QoRelaxedAtomic<float> srcLevel3 { 1.0f };
    MyParam<float> level { 1.0f };
    MyParam<float> smooth { 0.0f };
};
