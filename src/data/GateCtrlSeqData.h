#pragma once

#include "data/CtrlSeqGateEvent.h"
#include "data/QoDataModelBase.h"
#include "data/QoFixedList.h"
#include "data/QoRelaxedAtomic.h"

#include <array>

/** The data handler of the "trigseq" tree and the engine's host clock: host position,
    tempo and play state; the control sequencer's settings, its twelve stored patterns
    (step ranges and a probability per lane) and its per-block lane records; and the
    view of the sidechain block for the envelope followers. */
class GateCtrlSeqData : public QoDataModelBase,
                        private juce::MultiTimer
{
public:
    static constexpr int numPatterns = 12;
    static constexpr int numLanes = 16;
    // A lane of at most 32 steps needs far fewer; the rest of a hand-edited list is dropped.
    static constexpr int maxRangesPerLane = 64;

    using LaneRanges = QoFixedList<juce::Range<int>, maxRangesPerLane>;
    using PatternRanges = std::array<LaneRanges, numLanes>;

    explicit GateCtrlSeqData (juce::UndoManager&);
    ~GateCtrlSeqData() override;

    void setValueTreeToCashedVt (juce::ValueTree vt);

    // Control-sequencer settings by the letter at position 2 of an ID beginning with "S".
    void setParamVal (const juce::String& id, float value) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Reloads all twelve grids and every stored probability (message thread).
    void recallAllPatternData();

    // Starts one of the reload timers: 0 the current grid, 1 everything,
    // 2 the current pattern's probabilities. The state loader starts 0 and 1.
    using juce::MultiTimer::startTimer;

    // Audio thread, control sequencer: when the current pattern changed, copies its
    // ranges into activeRanges, clears patternChanged and returns true. While the
    // message thread rebuilds a grid the copy waits for the next block.
    bool takeChangedPattern() noexcept;

    // A copy of one pattern's ranges (message thread; displays and tests).
    [[nodiscard]] PatternRanges getGridRanges (int pattern) const;

    // Host clock, written by the main engine each block
    QoRelaxedAtomic<double> ppqPos { -1.0 };
    QoRelaxedAtomic<float> bpm { 120.0f };
    QoRelaxedAtomic<float> bpmInv { 1.0f / 120.0f };
    QoRelaxedAtomic<bool> isPlaying { false };

    // Control-sequencer settings
    QoRelaxedAtomic<int32_t> patternIndex { 0 };   // 0 to 11
    std::atomic<bool> patternChanged { true };
    QoRelaxedAtomic<bool> ctrlSeqOn { false };
    QoRelaxedAtomic<bool> syncOn { true };
    QoRelaxedAtomic<int32_t> rateMode { 0 };       // 0 straight, 1 triplet, 2 dotted
    QoRelaxedAtomic<int32_t> syncDivision { 11 };
    QoRelaxedAtomic<float> freeRate { 0.5f };
    QoRelaxedAtomic<float> swing { 0.0f };
    QoRelaxedAtomic<int32_t> lastStep { 15 };
    QoRelaxedAtomic<int32_t> curStep { -1 };       // written by the control sequencer

    // The control sequencer's working copy of the current pattern (audio thread only).
    PatternRanges activeRanges {};
    // The control sequencer's records of the current block (audio thread only).
    std::array<CtrlSeqGateEvent, numLanes> laneEvents {};
    // Per pattern and lane, the probability that a step of the lane takes effect.
    std::array<std::array<QoRelaxedAtomic<float>, numLanes>, numPatterns> laneProbs;

    juce::CachedValue<float> cachedVt;
    const juce::String gridPrefix { "gridptrn" };
    const juce::String probTreeName { "probptrn" };

    // View of the processor's sidechain block, set in prepare.
    juce::dsp::AudioBlock<float> sidechainBlock;

private:
    void timerCallback (int timerID) override;
    void reloadGrid (int pattern);
    // Reads one stored pattern's probabilities; false when the tree holds none for it.
    bool readStoredProbabilities (const juce::ValueTree& probabilities, int pattern);
    void setPatternProbabilities (int pattern, float probability) noexcept;

    // Guards the twelve grids between their rebuild and the control sequencer's copy;
    // a spin lock, so the audio thread's release never wakes a writer in the kernel.
    mutable juce::SpinLock gridLock;
    std::array<PatternRanges, numPatterns> gridRanges {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateCtrlSeqData)
};
