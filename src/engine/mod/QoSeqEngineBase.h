#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoSeqStepClock.h"

/** Base of the step and gate sequencers: the swung 16-step clock with the
    sequencers' own rate rule and host placement.

    Synced, one step lasts h x M(d) / bpm seconds (d = 0..13), and the rate
    modulation adds up to tempo / 120 Hz to the cycle rate; free, the step rate
    is shared curve 2 (0.01..64 steps per second) of the rate control plus 0.8 x
    its modulation. The cycle rate is limited to 0.001..20 Hz synced. */
class QoSeqEngineBase : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

protected:
    static constexpr int maxSyncedDivision = 13;

    template <typename Record>
    void updatePhasorRate (const Record& record) noexcept
    {
        auto& phasor = clock.phasor;
        phasor.setSyncedState (record.sync ? 1.0f : 0.0f);
        phasor.setBpm (seqData.bpm);
        const float modulation = record.freeRate.modOn ? modulationOf (record.freeRate) : 0.0f;

        if (phasor.synced)
        {
            rateModRange = juce::jmax ((float) seqData.bpm, 10.0f) * 0.008333334f;
            phasor.setFrequency (juce::jlimit (minSyncedCycleRate, maxSyncedCycleRate,
                                               (float) syncedRateOf (record) + rateModRange * modulation));
        }
        else
        {
            const auto control = juce::jlimit (0.0000001f, 0.9999999f, record.freeRate.value + 0.8f * modulation);
            const auto stepRate = juce::jlimit (0.01f, 64.0f, sharedTable->processSample (SharedTable::stepFreeRate, control));
            phasor.setFrequency (stepRate / QoSeqStepClock::stepsPerCycle);
        }
    }

    /** While the host plays, a synced sequencer with an unmodulated rate stands where
        the song position puts it. */
    template <typename Record>
    void followHost (const Record& record) noexcept
    {
        if (clock.phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
            placeCycle (record, seqData.ppqPos, false);
    }

    template <typename Record>
    void placeCycle (const Record& record, double ppq, bool fromFreeRate) noexcept
    {
        const auto bpm = (double) clock.phasor.getBpm();
        if (record.sync)
            clock.placeAtHostPosition (ppq, juce::jlimit ((double) minSyncedCycleRate, (double) maxSyncedCycleRate, syncedRateOf (record)) * 60.0 / bpm);
        else if (fromFreeRate && ppq >= 0.0)
            clock.placeAtHostPosition (ppq, (double) clock.phasor.getTargetIncrement() * clock.phasor.getSamplesPerBeat());
    }

    QoSeqStepClock clock;

private:
    static constexpr float minSyncedCycleRate = 0.001f;
    static constexpr float maxSyncedCycleRate = 20.0f;

    template <typename Record>
    [[nodiscard]] double syncedRateOf (const Record& record) const noexcept
    {
        const auto division = (int) juce::jlimit (0.0f, (float) maxSyncedDivision, (float) record.syncRate.value);
        return QoSeqStepClock::syncedCycleRate (division, record.divType, clock.phasor.getBpm());
    }
};
