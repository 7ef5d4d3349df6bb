#include "engine/mod/QoShaperEngine.h"

#include "dsp/QoFastMath.h"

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

float QoShaperEngine::modulatedValueOf (const MyParam<float>& param) const noexcept
{
    return param.value + modulationOf (param);
}

void QoShaperEngine::findStartEndPoints (float phase, ShaperPoint& start, ShaperPoint& end,
                                         const ShaperPointList& points, bool fromStart) noexcept
{
    const auto& first = points.front();
    if (fromStart)
    {
        foundSegment = 0;
        start = first;
        end = points.size() > 1 ? points[1] : ShaperPoint { 1.0f, std::get<1> (first), std::get<2> (first) };
        return;
    }

    // the last point at or before the phase (x never decreases); mostly the one found last
    const auto count = points.size();
    const auto startsBefore = [&] (size_t i) { return std::get<0> (points[i]) <= phase; };
    auto i = foundSegment;
    if (! (i < count && startsBefore (i) && (i + 1 == count || ! startsBefore (i + 1))))
        for (i = count; i-- > 0 && ! startsBefore (i);)
        {
        }

    if (i >= count)
    {
        end = first;
        return;
    }
    foundSegment = i;
    start = points[i];
    // The last segment runs to the end of the cycle and back to the first value.
    end = i + 1 < count ? points[i + 1] : ShaperPoint { 1.0f, std::get<1> (first), std::get<2> (points[i]) };
}

void QoShaperEngine::processShape (juce::dsp::AudioBlock<float>& phaseBlock, ShaperData& record) noexcept
{
    // a new list is rare: the hand-over's call is paid only when one waits
    if (record.pointsPending.load (std::memory_order_relaxed) && record.tryTakePendingPoints())
        foundSegment = noSegment;

    const auto& points = record.activePoints;
    if (points.size() < 2)
        return;

    float* samples = phaseBlock.getChannelPointer (0);
    const auto numSamples = (int) phaseBlock.getNumSamples();

    ShaperPoint start { 0.0f, 0.0f, 0.0f }, end { 0.0f, 0.0f, 0.0f };
    findStartEndPoints (samples[0], start, end, points, false);
    auto bend = bendFor (std::get<2> (start));
    float previous = 0.0f;

    // Runs of phases inside one segment are shaped together; a phase beyond the segment's
    // end or one that wrapped below its predecessor starts the next run.
    for (int i = 0; i < numSamples;)
    {
        const auto p = samples[i];
        const bool beyondSegment = p > std::get<0> (end);
        const bool wrapped = ! beyondSegment && previous > p;
        if (beyondSegment || wrapped)
        {
            findStartEndPoints (p, start, end, points, wrapped);
            bend = bendFor (std::get<2> (start));
        }

        const auto runEnd = endOfRun (samples, i, numSamples, std::get<0> (end));
        previous = samples[runEnd - 1];

        curveShaper.processRun (samples + i, runEnd - i, segmentScale * std::get<0> (start), std::get<1> (start), segmentScale * std::get<0> (end),
                                std::get<1> (end), bend, segmentScale);
        i = runEnd;
    }
}

int QoShaperEngine::endOfRun (const float* phases, int first, int numSamples, float segmentEnd) noexcept
{
    // four phases at a time against the segment's end and each against the one before it
    const auto end = _mm_set1_ps (segmentEnd);
    const auto firstStop = [&] (int i)
    {
        const auto p = _mm_loadu_ps (phases + i);
        const auto stops = _mm_or_ps (_mm_cmpgt_ps (p, end), _mm_cmpgt_ps (_mm_loadu_ps (phases + i - 1), p));
        const auto mask = _mm_movemask_ps (stops);
        return mask != 0 ? i + __builtin_ctz ((unsigned) mask) : -1;
    };

    int i = first + 1;
    for (; i + 4 <= numSamples; i += 4)
        if (const auto stop = firstStop (i); stop >= 0)
            return stop;
    if (i == numSamples)
        return i;
    // the last four again where they reach back into the run: the phases already passed cannot stop it
    if (numSamples - 4 > first)
    {
        const auto stop = firstStop (numSamples - 4);
        return stop >= 0 ? stop : numSamples;
    }
    for (; i < numSamples && ! (phases[i] > segmentEnd) && ! (phases[i - 1] > phases[i]); ++i)
    {
    }
    return i;
}

const CurveShaper::Bend& QoShaperEngine::bendFor (float storedCurvature) noexcept
{
    // every block starts by finding its segment again, mostly the one it ended in
    const auto curvature = CurveShaper::shapedCurvature (storedCurvature);
    if (curvature != bentCurvature)
    {
        bentCurvature = curvature;
        lastBend = CurveShaper::bendOf (curvature);
    }
    return lastBend;
}

void QoShaperEngine::applyOutputStage (float* data, int n, bool bipolar) noexcept
{
    const auto low = bipolar ? -0.5f : 0.0f, high = bipolar ? 0.5f : 1.0f;
    if (level.isRamping())
    {
        if (bipolar)
            juce::FloatVectorOperations::add (data, -0.5f, n);
        level.apply (data, n);
        juce::FloatVectorOperations::clip (data, data, low, high, n);
        return;
    }

    // at a standing level: shift, gain and limit in one pass, the same operations in the same order
    const auto offset = _mm_set1_ps (low), gain = _mm_set1_ps (level.getTarget());
    const auto lowest = _mm_set1_ps (low), highest = _mm_set1_ps (high);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (data + i, QoFastMath::clamp (_mm_mul_ps (_mm_add_ps (_mm_loadu_ps (data + i), offset), gain), lowest, highest));
    for (; i < n; ++i)
        data[i] = juce::jmax (juce::jmin ((data[i] + low) * level.getTarget(), high), low);
}

bool QoShaperEngine::isPowered() const noexcept
{
    return modData.shaperData[(size_t) index].power;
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

    processShape (channel, record);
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
