#include "engine/mod/QoShaperEngine.h"

#include "engine/mod/CurveShaper.h"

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

void QoShaperEngine::firstSegment (Segment& segment, const ShaperPointList& points) noexcept
{
    segment.start = points.front();
    segment.end = points.size() > 1 ? points[1] : ShaperPoint { 1.0f, std::get<1> (points.front()), std::get<2> (points.front()) };
}

void QoShaperEngine::findSegment (float phase, Segment& segment, const ShaperPointList& points) noexcept
{
    for (size_t i = points.size(); i-- > 0;)
    {
        if (std::get<0> (points[i]) > phase)
            continue;
        segment.start = points[i];
        // the last segment runs to the end of the cycle, back to the first point's value
        segment.end = i + 1 < points.size()
                          ? points[i + 1]
                          : ShaperPoint { 1.0f, std::get<1> (points.front()), std::get<2> (points[i]) };
        return;
    }
    segment.end = points.front(); // before the first point: start keeps what it held
}

void QoShaperEngine::processShape (juce::dsp::AudioBlock<float>& phaseBlock, ShaperData& record) noexcept
{
    record.tryTakePendingPoints();
    const auto& points = record.activePoints;
    const int m = (int) phaseBlock.getNumSamples();
    if (points.size() < 2 || m <= 0)
        return;

    float* data = phaseBlock.getChannelPointer (0);
    Segment segment;
    findSegment (data[0], segment, points);
    float previous = 0.0f;

    for (int i = 0; i < m; ++i)
    {
        const float phase = data[i];
        if (phase > std::get<0> (segment.end))
            findSegment (phase, segment, points);
        else if (previous > phase)
            firstSegment (segment, points);

        // the curvature's magnitude through a smoothstep, keeping its sign
        const float c = std::get<2> (segment.start);
        const float magnitude = std::abs (c);
        const float bend = std::copysign (3.0f * magnitude * magnitude - 2.0f * magnitude * magnitude * magnitude, c);

        // scaled by 1000, the shortest segment is a thousandth of a cycle
        const float y = CurveShaper::process (1000.0f * phase, 1000.0f * std::get<0> (segment.start), std::get<1> (segment.start),
                                              1000.0f * std::max (std::get<0> (segment.end), phase), std::get<1> (segment.end), bend);
        data[i] = juce::jlimit (0.0f, 1.0f, y);
        previous = phase;
    }
}

void QoShaperEngine::handleParamMod (const ShaperData& record) noexcept
{
    const float smooth = juce::jlimit (0.0000001f, 0.9999999f, record.smooth.value + modulationOf (record.smooth));
    const float output = juce::jlimit (0.0000001f, 0.9999999f, record.output.value + modulationOf (record.output));
    smoother.setSmthTimeSec (smoothingTimeOf (smooth));
    level.setTarget (output);
}

void QoShaperEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int m = numSamplesOf (context);
    auto channel = channelBlock (modId, m);
    if (m <= 0 || channel.getNumChannels() == 0)
        return;

    auto& record = modData.shaperData[(size_t) index];
    if (! record.power)
    {
        channel.clear();
        return;
    }

    const int lane = record.ctrlSeqTrack;
    updatePhasorRate (phasor, record, modData.bpm, SharedTable::slowFreeRate);
    handleParamMod (record);
    if (phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    float* data = channel.getChannelPointer (0);
    phasor.process (channel, m);
    lastPhase = data[m - 1];
    processShape (channel, record);

    if (smoother.isActive())
        smoother.process (channel, m);
    const bool bipolar = record.bipolar;
    if (bipolar)
        juce::FloatVectorOperations::add (data, -0.5f, m);
    level.apply (data, m);
    juce::FloatVectorOperations::clip (data, data, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f, m);

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, m);
}

void QoShaperEngine::updateDispSig()
{
    // the panel's position display shows where in the cycle the shaper plays
    modData.shaperData[(size_t) index].dispValue = lastPhase;
}

void QoShaperEngine::syncToHost (double ppq)
{
    const auto& record = modData.shaperData[(size_t) index];
    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm()));
}
