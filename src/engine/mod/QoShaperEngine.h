#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSmoother.h"
#include "engine/mod/QoModEngineBase.h"

/** Shaper source (ModId 28-31): plays a drawn curve of points (x, y, curvature) once
    per cycle of a free (0.01..10 Hz) or tempo-synced phasor; the last segment returns to
    the first point's value at the end of the cycle. Then smoothing, bipolar shift,
    output level and clipping. A new point list is taken over whole at a block start. */
class QoShaperEngine : public QoModEngineBase
{
public:
    QoShaperEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

    /** Maps the phase samples of channel 0 in place through the unit's curve. */
    void processShape (juce::dsp::AudioBlock<float>& phaseBlock, ShaperData& record) noexcept;

private:
    struct Segment
    {
        ShaperPoint start { 0.0f, 0.0f, 0.0f };
        ShaperPoint end { 0.0f, 0.0f, 0.0f };
    };
    /** The segment that holds the phase: from the last point at or before it. */
    static void findSegment (float phase, Segment& segment, const ShaperPointList& points) noexcept;
    /** The first segment of the list, where a wrapped phase starts again. */
    static void firstSegment (Segment& segment, const ShaperPointList& points) noexcept;
    void handleParamMod (const ShaperData& record) noexcept;

    float lastPhase = 0.0f;
    QoSimdPhasor phasor;
    QoSmoother smoother;
};
