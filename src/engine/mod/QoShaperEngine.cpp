#include "engine/mod/QoShaperEngine.h"

namespace
{
constexpr float minControl = 0.0000001f;
constexpr float maxControl = 0.9999999f;

// Coordinates in thousandths of a cycle, so the shortest segment the shaper bends
// is a thousandth of a cycle.
constexpr float segmentScale = 1000.0f;

// The curvature passes through a smoothstep of its magnitude, keeping its sign.
float shapedCurvature (float c) noexcept
{
    const auto magnitude = juce::jlimit (0.0f, 1.0f, std::abs (c));
    const auto shaped = magnitude * magnitude * (3.0f - 2.0f * magnitude);
    return c < 0.0f ? -shaped : shaped;
}

// Limits to 0..1; a NaN becomes 0.
float unitRange (float v) noexcept
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}
} // namespace

QoShaperEngine::QoShaperEngine (ModId id, int unitIndex, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, unitIndex, modDataToUse, seqDataToUse)
{
}

void QoShaperEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    restart();
}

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
    const auto smooth = juce::jlimit (minControl, maxControl, record.smooth.value + modulationOf (record.smooth));
    smoother.setSmthTimeSec (smoothingTimeOf (smooth));
    level.setTarget (juce::jlimit (minControl, maxControl, record.output.value + modulationOf (record.output)));
}

void QoShaperEngine::findStartEndPoints (float phase, ShaperPoint& start, ShaperPoint& end,
                                         const ShaperPointList& points, bool fromStart) noexcept
{
    const auto& first = points.front();
    if (fromStart)
    {
        start = first;
        end = points.size() > 1 ? points[1] : ShaperPoint { 1.0f, std::get<1> (first), std::get<2> (first) };
        return;
    }

    for (auto i = points.size(); i-- > 0;)
    {
        if (std::get<0> (points[i]) <= phase)
        {
            start = points[i];
            // The last segment runs to the end of the cycle and back to the first value.
            end = i + 1 < points.size() ? points[i + 1]
                                        : ShaperPoint { 1.0f, std::get<1> (first), std::get<2> (points[i]) };
            return;
        }
    }
    end = first;
}

void QoShaperEngine::processShape (juce::dsp::AudioBlock<float>& phaseBlock, ShaperData& record) noexcept
{
    record.tryTakePendingPoints();

    const auto& points = record.activePoints;
    if (points.size() < 2)
        return;

    float* samples = phaseBlock.getChannelPointer (0);
    const auto numSamples = (int) phaseBlock.getNumSamples();

    ShaperPoint start { 0.0f, 0.0f, 0.0f }, end { 0.0f, 0.0f, 0.0f };
    findStartEndPoints (samples[0], start, end, points, false);
    float previous = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto p = samples[i];
        if (p > std::get<0> (end))
            findStartEndPoints (p, start, end, points, false);
        else if (previous > p) // wrapped inside the block
            findStartEndPoints (p, start, end, points, true);

        const auto [x0, y0, curvature] = start;
        const auto y = curveShaper.process (segmentScale * p, segmentScale * x0, y0,
                                            segmentScale * juce::jmax (std::get<0> (end), p), std::get<1> (end),
                                            shapedCurvature (curvature));
        samples[i] = unitRange (y);
        previous = p;
    }
}

void QoShaperEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int n = numSamplesOf (context);
    auto channel = channelBlock (modId, n);
    if (n <= 0 || channel.getNumChannels() == 0)
        return;

    auto& record = modData.shaperData[(size_t) index];
    if (! record.power)
    {
        channel.clear();
        return;
    }

    const int lane = record.ctrlSeqTrack;
    const bool bipolar = record.bipolar;
    updatePhasorRate (phasor, record, modData.bpm, SharedTable::slowFreeRate);
    handleParamMod (record);
    if (phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos, false);

    float* data = channel.getChannelPointer (0);
    phasor.process (channel, n);
    lastPhase = data[n - 1];

    processShape (channel, record);
    if (smoother.isActive())
        smoother.process (channel, n);
    if (bipolar)
        juce::FloatVectorOperations::add (data, -0.5f, n);
    level.apply (data, n);
    juce::FloatVectorOperations::clip (data, data, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f, n);

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoShaperEngine::updateDispSig()
{
    modData.shaperData[(size_t) index].dispValue = lastPhase;
}

void QoShaperEngine::syncToHost (double ppq, bool updateRate)
{
    const auto& record = modData.shaperData[(size_t) index];
    if (updateRate)
        updatePhasorRate (phasor, record, modData.bpm, SharedTable::slowFreeRate);

    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm()));
    else if (updateRate && ppq >= 0.0)
        placePhase (phasor, ppq, cyclesPerBeatOf (phasor));
}
