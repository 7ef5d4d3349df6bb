#include "engine/mod/QoShaperEngine.h"

#include "dsp/QoFastMath.h"

#include <limits>

namespace
{
// Coordinates in thousandths of a cycle, so the shortest segment the shaper bends
// is a thousandth of a cycle.
constexpr float segmentScale = 1000.0f;
} // namespace

void QoShaperEngine::restart()
{
    prepareSliders();
    phasor.prepare (spec);
    smoother.prepare (spec);
    lastPhase = 0.0f;
    reset();
}

void QoShaperEngine::reset()
{
    phasor.reset();
    smoother.reset();
    resetSliders();
}

void QoShaperEngine::handleParamMod (const ShaperData& record) noexcept
{
    const auto smooth = limitedControl (controlOf (record.smooth));
    smoother.setSmthTimeSec (smoothingTimeOf (smooth));
    level.setTarget (limitedControl (controlOf (record.output)));
}

void QoShaperEngine::findStartEndPoints (float phase, const ShaperPointList& points, bool fromStart) noexcept
{
    const auto& first = points.front();
    if (fromStart)
    {
        foundSegment = 0;
        foundLast = points.size() == 1;
        segmentStart = first;
        segmentEnd = points.size() > 1 ? points[1] : ShaperPoint { 1.0f, std::get<1> (first), std::get<2> (first) };
        bendFor (std::get<2> (segmentStart));
        return;
    }

    // the last point at or before the phase (x never decreases); mostly the one found last
    const auto count = points.size();
    auto i = count;
    if (! inFoundSegment (phase))
        while (i-- > 0 && ! (std::get<0> (points[i]) <= phase))
        {
        }
    else
        i = foundSegment;

    if (i >= count)
    {
        // no point at or before it (a NaN phase): the next block searches again
        foundSegment = noSegment;
        segmentStart = { 0.0f, 0.0f, 0.0f };
        segmentEnd = first;
    }
    else
    {
        foundSegment = i;
        foundLast = i + 1 == count;
        segmentStart = points[i];
        // The last segment runs to the end of the cycle and back to the first value.
        segmentEnd = i + 1 < count ? points[i + 1] : ShaperPoint { 1.0f, std::get<1> (first), std::get<2> (points[i]) };
    }
    bendFor (std::get<2> (segmentStart));
}

void QoShaperEngine::processShape (float* samples, int numSamples, ShaperData& record) noexcept
{
    if (record.tryTakePendingPoints())
        foundSegment = noSegment;

    const auto& points = record.activePoints;
    if (points.size() < 2)
        return;

    // Mostly the whole block lies in the segment the last one ended in: one run, its first
    // phase inside the segment, so none lies beyond its end.
    if (inFoundSegment (samples[0]) && endOfRun (samples, 0, numSamples, std::get<0> (segmentEnd)) == numSamples) [[likely]]
        shapeRun (samples, numSamples, true);
    else
        shapeRuns (samples, numSamples, points);
}

void QoShaperEngine::shapeRun (float* phases, int numSamples, bool within) const noexcept
{
    const auto x0 = segmentScale * std::get<0> (segmentStart), x1 = segmentScale * std::get<0> (segmentEnd);
    const auto y0 = std::get<1> (segmentStart), y1 = std::get<1> (segmentEnd);
    if (within)
        curveShaper.processRunWithin (phases, numSamples, x0, y0, x1, y1, lastBend, segmentScale);
    else
        curveShaper.processRun (phases, numSamples, x0, y0, x1, y1, lastBend, segmentScale);
}

void QoShaperEngine::shapeRuns (float* samples, int numSamples, const ShaperPointList& points) noexcept
{
    if (! inFoundSegment (samples[0]))
        findStartEndPoints (samples[0], points, false);
    float previous = 0.0f;

    // Runs of phases inside one segment are shaped together; a phase beyond the segment's
    // end or one that wrapped below its predecessor starts the next run.
    for (int i = 0; i < numSamples;)
    {
        const auto p = samples[i];
        const bool beyondSegment = p > std::get<0> (segmentEnd);
        const bool wrapped = ! beyondSegment && previous > p;
        if (beyondSegment || wrapped)
            findStartEndPoints (p, points, wrapped);

        const auto runEnd = endOfRun (samples, i, numSamples, std::get<0> (segmentEnd));
        previous = samples[runEnd - 1];
        // only a run's first phase can lie beyond the segment's end (a wrap into the first
        // segment past its end); the run ends its segment there
        shapeRun (samples + i, runEnd - i, ! (p > std::get<0> (segmentEnd)));
        i = runEnd;
    }
}

int QoShaperEngine::endOfRun (const float* phases, int first, int numSamples, float segmentEnd) noexcept
{
    // Mostly the run goes on to the block's end: the phases gathered four at a time, their
    // largest (a NaN left out, as it stops nothing) and any that falls below the one before
    // it, then tested once. The first phase joins its group as its own predecessor; where it
    // lies beyond the end itself, the exact search below decides.
    if (numSamples - first >= 4) [[likely]]
    {
        auto largest = _mm_set1_ps (-std::numeric_limits<float>::infinity()), falls = _mm_setzero_ps();
        const auto gather = [&] (__m128 p, __m128 before)
        {
            falls = _mm_or_ps (falls, _mm_cmpgt_ps (before, p));
            largest = _mm_max_ps (p, largest);
        };
        const auto firstGroup = _mm_loadu_ps (phases + first);
        gather (firstGroup, _mm_shuffle_ps (firstGroup, firstGroup, _MM_SHUFFLE (2, 1, 0, 0)));
        int i = first + 4;
        for (; i + 4 <= numSamples; i += 4)
            gather (_mm_loadu_ps (phases + i), _mm_loadu_ps (phases + i - 1));
        // the last four again where they reach back into the run: the phases already passed cannot stop it
        if (i < numSamples)
            gather (_mm_loadu_ps (phases + numSamples - 4), _mm_loadu_ps (phases + numSamples - 5));
        if (_mm_movemask_ps (_mm_or_ps (falls, _mm_cmpgt_ps (largest, _mm_set1_ps (segmentEnd)))) == 0)
            return numSamples;
    }
    return firstStop (phases, first, numSamples, segmentEnd);
}

int QoShaperEngine::firstStop (const float* phases, int first, int numSamples, float segmentEnd) noexcept
{
    // four phases at a time against the segment's end and each against the one before it
    const auto end = _mm_set1_ps (segmentEnd);
    const auto stopIn = [&] (int i)
    {
        const auto p = _mm_loadu_ps (phases + i);
        const auto stops = _mm_or_ps (_mm_cmpgt_ps (p, end), _mm_cmpgt_ps (_mm_loadu_ps (phases + i - 1), p));
        const auto mask = _mm_movemask_ps (stops);
        return mask != 0 ? i + __builtin_ctz ((unsigned) mask) : -1;
    };

    int i = first + 1;
    for (; i + 4 <= numSamples; i += 4)
        if (const auto stop = stopIn (i); stop >= 0)
            return stop;
    if (i == numSamples)
        return i;
    if (numSamples - 4 > first)
    {
        const auto stop = stopIn (numSamples - 4);
        return stop >= 0 ? stop : numSamples;
    }
    for (; i < numSamples && ! (phases[i] > segmentEnd) && ! (phases[i - 1] > phases[i]); ++i)
    {
    }
    return i;
}

void QoShaperEngine::bendFor (float storedCurvature) noexcept
{
    const auto curvature = CurveShaper::shapedCurvature (storedCurvature);
    if (curvature != bentCurvature)
    {
        bentCurvature = curvature;
        lastBend = CurveShaper::bendOf (curvature);
    }
}

void QoShaperEngine::applyOutputStage (float* data, int n, bool bipolar) noexcept
{
    if (level.isRamping()) [[unlikely]]
    {
        applyRampingOutputStage (data, n, bipolar);
        return;
    }

    // At a standing level: shift, gain and limit in one pass, the same operations in the same
    // order. A unipolar unit's shift is + 0, which changes nothing the limit lets through.
    const auto low = bipolar ? -0.5f : 0.0f, high = bipolar ? 0.5f : 1.0f;
    const auto offset = _mm_set1_ps (low), gain = _mm_set1_ps (level.getTarget());
    const auto highest = _mm_set1_ps (high);
    int i = 0;
    if (bipolar)
        for (; i + 4 <= n; i += 4)
            _mm_storeu_ps (data + i, QoFastMath::clamp (_mm_mul_ps (_mm_add_ps (_mm_loadu_ps (data + i), offset), gain), offset, highest));
    else
        for (; i + 4 <= n; i += 4)
            _mm_storeu_ps (data + i, QoFastMath::clamp (_mm_mul_ps (_mm_loadu_ps (data + i), gain), offset, highest));
    for (; i < n; ++i) [[unlikely]]
        data[i] = juce::jmax (juce::jmin ((data[i] + low) * level.getTarget(), high), low);
}

void QoShaperEngine::applyRampingOutputStage (float* data, int n, bool bipolar) noexcept
{
    if (bipolar)
        juce::FloatVectorOperations::add (data, -0.5f, n);
    level.apply (data, n);
    juce::FloatVectorOperations::clip (data, data, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f, n);
}

void QoShaperEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                  juce::dsp::AudioBlock<float>& channel, int n) noexcept
{
    auto& record = modData.shaperData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    const bool bipolar = record.bipolar;
    updatePhasorRate (phasor, record, modData.bpm, SharedTable::slowFreeRate);
    handleParamMod (record);
    if (phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    float* data = channel.getChannelPointer (0);
    phasor.process (channel, n);
    lastPhase = data[n - 1];

    processShape (data, n, record);
    if (smoother.isActive())
        smoother.process (channel, n);
    applyOutputStage (data, n, bipolar);

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoShaperEngine::updateDispSig()
{
    modData.shaperData[(size_t) index].dispValue = lastPhase;
}

void QoShaperEngine::syncToHost (double ppq)
{
    const auto& record = modData.shaperData[(size_t) index];
    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm()));
}
