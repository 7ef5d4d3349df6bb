#pragma once

#include <JuceHeader.h>

#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "data/ModId.h"
#include "dsp/QoSimdPhasor.h"
#include "dsp/Scurve.h"
#include "dsp/SharedTable.h"
#include "engine/mod/QoLinearRamp.h"

/** Base of the modulation engines. An engine writes only its own channels of the
    modulation-signal block; it reads its unit's record once per block and may read
    other sources' channels at sample min(n - 1, 35).

    Engines are built and prepared up front (allocation happens there); the chain calls
    restart() when a unit enters the rack, which returns the engine to its freshly
    prepared state without allocating. */
class QoModEngineBase : public juce::dsp::ProcessorBase
{
public:
    QoModEngineBase (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);
    ~QoModEngineBase() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    /** The state right after prepare, without allocating; audio thread. */
    virtual void restart() = 0;

    /** Silences the gains and sets their ramp lengths from the stored spec. */
    virtual void prepareSliders();
    /** Ends both gain ramps at their targets. */
    virtual void resetSliders();
    /** Writes the display fields of the unit's record; called after every block. */
    virtual void updateDispSig() {}
    /** Places the phase from a host position in quarter notes. */
    virtual void syncToHost (double /*ppq*/, bool /*updateRate*/) {}

    /** The control-sequencer gate: from the lane's switching sample on, every channel of
        the block follows the lane's on/off state with a 10 ms ramp. */
    void processCtrlSq (juce::dsp::AudioBlock<float>& block, bool enabled, int lane, int numSamples) noexcept;

    void setModSigBlock (const juce::dsp::AudioBlock<float>& block) noexcept { modSigBlock = block; }
    [[nodiscard]] ModId getModId() const noexcept { return modId; }
    [[nodiscard]] int getIndex() const noexcept { return index; }

    /** Synced rates: cycles per whole-note division; K(d) = 2^d / 30720 Hz per BPM. */
    static constexpr int numDivisions = 14;
    [[nodiscard]] static float divisionFactor (int division) noexcept;
    [[nodiscard]] static float syncTypeFactor (int syncType) noexcept;

protected:
    /** Length of the level and glide ramps: 512 samples at any rate from 8 kHz up. */
    [[nodiscard]] static int rampLengthAt (double sampleRate) noexcept;

    /** Samples this block writes: the context's length, never beyond the signal block. */
    [[nodiscard]] int numSamplesOf (const juce::dsp::ProcessContextReplacing<float>& context) const noexcept;
    /** One channel of the signal block, numSamples long. */
    [[nodiscard]] juce::dsp::AudioBlock<float> channelBlock (int channel, int numSamples) const noexcept;
    /** Channels first .. first + count - 1 of the signal block, numSamples long. */
    [[nodiscard]] juce::dsp::AudioBlock<float> channelsBlock (int first, int count, int numSamples) const noexcept;

    /** Modulation sum of both slots, curve 0, limited to +-0.9999999. */
    [[nodiscard]] float modulationOf (const MyParam<float>& param) const noexcept;
    /** Modulation sum of slot 1 only, curve 0. */
    [[nodiscard]] float firstSlotModulationOf (const MyParam<float>& param) const noexcept;
    /** Modulation sum of both slots with curve 1, for rates. */
    [[nodiscard]] float rateModulationOf (const MyParam<float>& param) const noexcept;

    /** The lane's gate is applied when the unit has a lane and the sequencer runs. */
    [[nodiscard]] bool laneActive (int lane) const noexcept;

    /** Smoothing time in seconds of a smoothing control (shared curve 18), 0 = off. */
    [[nodiscard]] float smoothingTimeOf (float control) const noexcept;

    /** Rate update of the phasor-driven engines: synced to a division of the tempo, or
        free through the given shared curve; the freeRate slots modulate both. */
    template <typename Record>
    void updatePhasorRate (QoSimdPhasor& phasor, const Record& record, float hostBpm, int freeRateCurve) noexcept
    {
        phasor.setSyncedState (record.sync ? 1.0f : 0.0f);
        phasor.setBpm (hostBpm);
        phasor.setFrequency (phasor.synced
                                 ? syncedRate (phasor, record.divType, record.syncRate.value, record.freeRate, hostBpm)
                                 : freeRate (record.freeRate, freeRateCurve));
    }

    /** Cycles per beat of a synced division: 2^d / 512 divided by the sync-type factor,
        or of the rate limit where the division would run faster or slower. */
    [[nodiscard]] static double syncedCyclesPerBeat (float division, int syncType, float bpm) noexcept;
    /** Cycles per beat of the phasor's current rate at its tempo. */
    [[nodiscard]] static double cyclesPerBeatOf (const QoSimdPhasor& phasor) noexcept;
    /** Sets the phase it would have if it had run at cyclesPerBeat since position 0. */
    static void placePhase (QoSimdPhasor& phasor, double beats, double cyclesPerBeat) noexcept;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::SharedResourcePointer<Scurve> scurve;

    QoLinearRamp ctrlGain;
    QoLinearRamp level;
    double ctrlRampTime = 0.01;
    float rateModRange = 0.0f;
    bool pendingSync = true;

    const ModId modId;
    const int index;
    juce::dsp::ProcessSpec spec { 0.0, 0, 0 };
    juce::dsp::AudioBlock<float> modSigBlock;
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;

private:
    [[nodiscard]] int modReadIndex() const noexcept;
    template <typename Shape>
    [[nodiscard]] float slotSum (const MyParam<float>& param, bool secondSlot, Shape shape) const noexcept;

    float syncedRate (const QoSimdPhasor& phasor, int divType, float division, const MyParam<float>& rate, float hostBpm) noexcept;
    float freeRate (const MyParam<float>& rate, int curve) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoModEngineBase)
};
