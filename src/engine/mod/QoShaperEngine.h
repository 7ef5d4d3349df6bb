#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSmoother.h"
#include "engine/mod/CurveShaper.h"
#include "engine/mod/QoModEngineBase.h"

/** Shaper source (ModId 28-31): plays a drawn curve of points once per cycle of a
    free or synced phasor. Each point's curvature bends the segment to the next
    point; the last segment runs to the end of the cycle and back to the first
    point's value. A new point list is taken over at the start of a block, never
    while a writer fills it and never by waiting. */
class QoShaperEngine : public QoModEngineBase
{
public:
    QoShaperEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;
    void syncToHost (double ppq, bool updateRate) override;

    /** Maps the phases of channel 0, in place, through the record's curve. */
    void processShape (juce::dsp::AudioBlock<float>& phaseBlock, ShaperData& record) noexcept;

private:
    /** The segment [start, end) holding a phase; fromStart picks the first segment. */
    static void findStartEndPoints (float phase, ShaperPoint& start, ShaperPoint& end,
                                    const ShaperPointList& points, bool fromStart) noexcept;
    void handleParamMod (const ShaperData& record) noexcept;

    float lastPhase = 0.0f;
    QoSimdPhasor phasor;
    QoSmoother smoother;
    CurveShaper curveShaper;
};
