#pragma once

#include <juce_dsp/juce_dsp.h>

#include <limits>

#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "data/ModId.h"
#include "dsp/QoSimdPhasor.h"
#include "dsp/Scurve.h"
#include "dsp/SharedTable.h"
#include "engine/CtrlSeqLane.h"
#include "engine/ModulatedParamReader.h"
#include "engine/TempoRate.h"
#include "engine/mod/QoLinearRamp.h"

/** Base of the modulation engines. An engine writes only its own channels of the
    modulation-signal block; it reads its unit's record once per block and may read
    other sources' channels at sample min(n - 1, 35).

    Engines are built and prepared up front (allocation happens there); the chain calls
    restart() when a unit enters the rack, which returns the engine to its freshly
    prepared state without allocating.

    The base runs the part every engine shares: prepare keeps the ProcessSpec, lets the engine
    size its buffers and restarts it; process finds the samples and the unit's output
    channels, clears them while the unit is off, and otherwise hands them to processUnit. */
class alignas (64) QoModEngineBase : public juce::dsp::ProcessorBase
{
public:
    QoModEngineBase (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);
    ~QoModEngineBase() override = default;

    void prepare (const juce::dsp::ProcessSpec& newSpec) final;
    /** Inline, so the rack's loop over its units pays no call of its own. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) final
    {
        // writableSamples is 0 while the unit has no channels in the signal block
        const int numSamples = (int) juce::jmin (context.getOutputBlock().getNumSamples(), (size_t) writableSamples);
        if (numSamples <= 0)
            return;

        if (const int blockLength = modData.blockLength; blockLength != readerBlockLength)
            readBlockOfLength (blockLength);
        auto outputs = unitOutputs.getSubBlock (0, (size_t) numSamples);
        if (powerSwitch == nullptr || *powerSwitch)
            processUnit (context, outputs, numSamples);
        else
            processWhileOff (outputs, numSamples);
    }

    /** The state right after prepare, without allocating; audio thread. */
    virtual void restart() = 0;

    /** Writes the display fields of the unit's record; called right after each of its blocks. */
    virtual void updateDispSig() {}
    /** Places the phase from a host position in quarter notes; a synced phase lands
        where it would be had it run at its rate since position 0. */
    virtual void syncToHost (double /*ppq*/) {}

    /** The control-sequencer gate: from the lane's switching sample on, every channel of
        the block follows the lane's on/off state with a 10 ms ramp. */
    void processCtrlSq (juce::dsp::AudioBlock<float>& block, bool enabled, int lane, int numSamples) noexcept;

    void setModSigBlock (const juce::dsp::AudioBlock<float>& block) noexcept;
    [[nodiscard]] ModId getModId() const noexcept { return modId; }
    [[nodiscard]] int getIndex() const noexcept { return index; }
    /** The unit's first channel of the signal block and how many it feeds, from its kind. */
    [[nodiscard]] int firstChannel() const noexcept { return kind.firstId + kind.outputsPerUnit * index; }
    [[nodiscard]] int numOutputs() const noexcept { return kind.outputsPerUnit; }

    /** The modulation sources are read at sample min(n - 1, 35) of the block. */
    static constexpr int lastSampleRead = 35;

    /** A control plus its modulation, kept inside the open range (0, 1) that the curve
        tables and smoothing laws expect. */
    [[nodiscard]] static float limitedControl (float control) noexcept
    {
        return juce::jlimit (0.0000001f, 0.9999999f, control);
    }

protected:
    /** Sizes what follows the stored spec (buffers, delay lines, clocks); prepare calls it
        before restart. May allocate. */
    virtual void prepareBuffers() {}
    /** Runs instead of processUnit for a block while the unit is off. */
    virtual void whileOff (int /*numSamples*/) noexcept {}
    /** The longest block the engine's own buffers take; longer blocks write their start. */
    [[nodiscard]] virtual int maxBlockSamples() const noexcept { return std::numeric_limits<int>::max(); }
    /** Writes numSamples (at least 1) samples of the unit's output channels. */
    virtual void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                              juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept = 0;

    /** Silences the output level and the lane gain and sets their ramp lengths from the stored spec. */
    void prepareSliders() noexcept;
    /** Ends both gain ramps at their targets. */
    void resetSliders() noexcept;

    /** Length of the level and glide ramps: 512 samples at any rate from 8 kHz up. */
    [[nodiscard]] static int rampLengthAt (double sampleRate) noexcept;

    /** Samples this block writes: the context's length, never beyond the signal block. */
    [[nodiscard]] int numSamplesOf (const juce::dsp::ProcessContextReplacing<float>& context) const noexcept;
    /** Channels first .. first + count - 1 of the signal block, numSamples long. */
    [[nodiscard]] juce::dsp::AudioBlock<float> channelsBlock (int first, int count, int numSamples) const noexcept;

    /** Modulation sum of both slots, curve 0, limited to +-0.9999999. */
    [[nodiscard]] float modulationOf (const MyParam<float>& param) const noexcept
    {
        return param.modOn ? readModulation (param, Slots::both) : 0.0f;
    }
    /** A control plus its modulation (both slots, curve 0). The slot reads stay out of line:
        one copy serves every control of every engine, so per-block code stays small in the
        instruction cache. */
    [[nodiscard]] float controlOf (const MyParam<float>& param) const noexcept
    {
        return param.modOn ? modulatedValueOf (param) : param.value.load();
    }
    /** Modulation sum of slot 1 only, curve 0. */
    [[nodiscard]] float firstSlotModulationOf (const MyParam<float>& param) const noexcept
    {
        return param.modOn ? readModulation (param, Slots::first) : 0.0f;
    }
    /** Modulation sum of both slots with curve 1, for rates. */
    [[nodiscard]] float rateModulationOf (const MyParam<float>& param) const noexcept
    {
        return param.modOn ? readModulation (param, Slots::bothForRate) : 0.0f;
    }

    /** The lane's gate is applied when the unit follows a lane (CtrlSeqLane) and the sequencer runs. */
    [[nodiscard]] bool laneActive (int lane) const noexcept
    {
        return CtrlSeqLane::followed (lane, seqData.ctrlSeqOn) != 0;
    }

    /** Smoothing time in seconds of a smoothing control (shared curve 18), 0 = off. */
    [[nodiscard]] float smoothingTimeOf (float control) const noexcept
    {
        return control > 0.00001f ? curveValue (smoothingRead, SharedTable::smoothingTime, control) : 0.0f;
    }

    /** Rate update of the phasor-driven engines: synced to a division of the tempo, or
        free through the given shared curve; the freeRate slots modulate both. */
    template <typename Record>
    void updatePhasorRate (QoSimdPhasor& phasor, const Record& record, float hostBpm, int freeRateCurve) noexcept
    {
        phasor.setSyncedState (record.sync ? 1.0f : 0.0f);
        phasor.setBpm (hostBpm);
        phasor.setFrequency (phasor.synced
                                 ? syncedRate (phasor, record.divType, record.syncRate.value, record.freeRate)
                                 : freeRate (record.freeRate, freeRateCurve));
    }

    /** Cycle rate of the 16-step sequencers: one step per division when synced (the
        freeRate slots add up to tempo / 120 Hz), or a free step rate of 0.01..64 steps a
        second through shared curve 2. Tempo from the sequencer data. */
    template <typename Record>
    void updateSequencerRate (QoSimdPhasor& phasor, const Record& record) noexcept
    {
        constexpr float stepsPerCycle = 16.0f;
        phasor.setSyncedState (record.sync ? 1.0f : 0.0f);
        phasor.setBpm (seqData.bpm);
        const float modulation = modulationOf (record.freeRate);

        if (phasor.synced)
        {
            // one step per division: the cycle runs at a 16th of the division's rate
            const float cycleRate = TempoRate::divisionFactor ((int) record.syncRate.value) * phasor.getBpm()
                                        / TempoRate::syncTypeFactor (record.divType) / stepsPerCycle
                                    + TempoRate::tempoOf ((float) seqData.bpm) * 0.008333334f * modulation;
            phasor.setFrequency (juce::jlimit (TempoRate::minSyncedHz, TempoRate::maxHz, cycleRate));
            return;
        }
        const float control = limitedControl (record.freeRate.value + 0.8f * modulation);
        phasor.setFrequency (juce::jlimit (0.01f, 64.0f, sharedTable->processSample (SharedTable::stepFreeRate, control)) / stepsPerCycle);
    }

    /** Cycles per beat of a synced division: 2^d / 512 divided by the sync-type factor and
        by the divisions a cycle spans, or of the rate limit where it would run faster or slower. */
    [[nodiscard]] static double syncedCyclesPerBeat (float division, int syncType, float bpm, int divisionsPerCycle = 1) noexcept;
    /** Cycles per beat of the phasor's current rate at its tempo. */
    [[nodiscard]] static double cyclesPerBeatOf (const QoSimdPhasor& phasor) noexcept;
    /** Sets the phase it would have if it had run at cyclesPerBeat since position 0. */
    static void placePhase (QoSimdPhasor& phasor, double beats, double cyclesPerBeat) noexcept;

private:
    enum class Slots
    {
        both,
        first,
        bothForRate
    };
    /** The modulation of a modulated record, read from the signal block. */
    [[nodiscard]] float readModulation (const MyParam<float>& param, Slots slots) const noexcept
    {
        switch (slots)
        {
            case Slots::first:       return reader.firstSlotModulation (param);
            case Slots::bothForRate: return reader.rateModulation (param);
            case Slots::both:
            default:                 return reader.modulation (param);
        }
    }

    [[nodiscard]] float modulatedValueOf (const MyParam<float>& param) const noexcept;
    float syncedRate (const QoSimdPhasor& phasor, int divType, float division, const MyParam<float>& rate) const noexcept;
    float freeRate (const MyParam<float>& rate, int curve) noexcept;

    /** One shared-curve read, kept while its curve and input hold: most controls stand
        still from block to block. */
    struct CurveRead
    {
        int curve = -1;
        float input = 0.0f;
        float output = 0.0f;
    };
    [[nodiscard]] float curveValue (CurveRead& read, int curve, float input) const noexcept
    {
        if (curve != read.curve || input != read.input)
            read = { curve, input, sharedTable->processSample (curve, input) };
        return read.output;
    }

    /** Recomputes what follows the signal block and the engine's buffers. */
    void updateOutputView() noexcept;
    /** Points the reader at the sample the units read in blocks of this length. */
    void readBlockOfLength (int blockLength) noexcept;
    /** Clears the unit's outputs and lets the engine count the block. */
    void processWhileOff (juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept;

    // The data in the order a block touches it, one cache line per group (the object is
    // line-aligned): the rack's loop touches each of its 42 engines once a block.

    // What the rack's loop reads, beside the vtable pointer.
    juce::dsp::AudioBlock<float> unitOutputs;
    int writableSamples = 0;
    int readerBlockLength = 0;
    // the unit's power switch in its record (a unit that is off writes zeros); none for macros
    const QoRelaxedAtomic<bool>* powerSwitch;

protected:
    ModDataHandler& modData;
    const int index;
    const ModId modId;

    // What a modulated read and a curve lookup follow.
    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::SharedResourcePointer<Scurve> scurve;
    juce::dsp::AudioBlock<float> modSigBlock;
    GateCtrlSeqData& seqData;
    const ModUnitKind& kind;

private:
    // Set up for the whole signal block once, so a block only takes its length.
    ModulatedParamReader reader;
    CurveRead freeRateRead;
    mutable CurveRead smoothingRead; // a cache of a pure lookup behind a const query
    int engineMaxSamples = 0;        // the engine's own limit, read after its buffers are sized

protected:
    bool pendingSync = true;
    QoLinearRamp level;
    QoLinearRamp ctrlGain;
    static constexpr double ctrlRampTime = 0.01; // seconds
    juce::dsp::ProcessSpec spec { 0.0, 0, 0 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoModEngineBase)
};
