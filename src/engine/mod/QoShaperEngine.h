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
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

private:
    // The per-block steps are inline, defined beside processUnit, their one caller, which
    // then runs them without calls.

    /** Maps the phases of channel 0, in place, through the record's curve. */
    inline void processShape (float* phases, int numSamples, ShaperData& record) noexcept;
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    /** Shapes a block of phases run by run, finding each run's segment. */
    void shapeRuns (float* samples, int numSamples, const ShaperPointList& points) noexcept;
    /** Shapes one run through the found segment; within: no phase lies beyond its end. */
    void shapeRun (float* phases, int numSamples, bool within) const noexcept;
    /** Whether the phase lies in the segment found last, as findStartEndPoints would find it:
        from the bounds kept with it, without reading the list. */
    [[nodiscard]] bool inFoundSegment (float phase) const noexcept
    {
        return foundSegment != noSegment && std::get<0> (segmentStart) <= phase && (foundLast || ! (std::get<0> (segmentEnd) <= phase));
    }
    /** Sets segmentStart, segmentEnd and their bend to the segment [start, end) holding a
        phase; fromStart picks the first segment. */
    void findStartEndPoints (float phase, const ShaperPointList& points, bool fromStart) noexcept;
    /** The end of the run from first on: the first phase beyond segmentEnd or below the one before it. */
    [[nodiscard]] static inline int endOfRun (const float* phases, int first, int numSamples, float segmentEnd) noexcept;
    /** endOfRun where a stop lies within, or the run is too short for a group of four. */
    [[nodiscard]] static int firstStop (const float* phases, int first, int numSamples, float segmentEnd) noexcept;
    inline void handleParamMod (const ShaperData& record) noexcept;
    /** The bipolar shift, the output level and the limit to the output range. */
    inline void applyOutputStage (float* data, int numSamples, bool bipolar) noexcept;
    /** applyOutputStage while the level glides. */
    void applyRampingOutputStage (float* data, int numSamples, bool bipolar) noexcept;
    /** Sets lastBend to the bend of a point's stored curvature; pow and expm1 cost, so an
        unchanged curvature keeps it. */
    void bendFor (float storedCurvature) noexcept;

    static constexpr size_t noSegment = ~size_t {};
    size_t foundSegment = noSegment; // the start point's index the last search found in the list
    bool foundLast = false;          // whether that is the last point, whose segment runs to the cycle's end
    // the segment the last search found, kept while the phases stay in it, and its bend:
    // together, as every block reads them
    ShaperPoint segmentStart { 0.0f, 0.0f, 0.0f }, segmentEnd { 0.0f, 0.0f, 0.0f };
    float bentCurvature = 0.0f;
    CurveShaper::Bend lastBend; // of bentCurvature: the found segment's bend
    float lastPhase = 0.0f;
    QoSimdPhasor phasor;
    QoSmoother smoother;
    CurveShaper curveShaper;
};
