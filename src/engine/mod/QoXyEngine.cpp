#include "engine/mod/QoXyEngine.h"

#include "dsp/QoFastMath.h"

namespace
{
// The pad position mapped to -0.5..0.5 (from 0..1, through -1..1 and halved).
float padTarget (float position) noexcept
{
    return 0.5f * (2.0f * QoModEngineBase::limitedControl (position) - 1.0f);
}

// A pad at rest fills its channel inline, cheaper than the library fill on short blocks.
void write (QoLinearRamp& smoother, float* data, int numSamples) noexcept
{
    if (smoother.isRamping())
        smoother.fill (data, numSamples);
    else
        QoFastMath::fill (data, numSamples, smoother.getTarget());
}
} // namespace

void QoXyEngine::restart()
{
    for (auto* smoother : { &smootherX, &smootherY })
    {
        smoother->setCurrentAndTarget (0.25f);
        smoother->setRampLength (rampLengthAt (spec.sampleRate));
    }
    prepareSliders();
    reset();
}

void QoXyEngine::reset()
{
    smootherX.skipToTarget();
    smootherY.skipToTarget();
    resetSliders();
}

void QoXyEngine::handleParamMod (const XyData& record) noexcept
{
    // through the base's one out-of-line read, so the slot reads add no code of their own here
    smootherX.setTarget (padTarget (controlOf (record.x)));
    smootherY.setTarget (padTarget (controlOf (record.y)));
}

void QoXyEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                              juce::dsp::AudioBlock<float>& channels, int m) noexcept
{
    const auto& record = modData.xyData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    handleParamMod (record);
    write (smootherX, channels.getChannelPointer (0), m);
    write (smootherY, channels.getChannelPointer (1), m);

    if (laneActive (lane))
        processCtrlSq (channels, true, lane, m);
}

void QoXyEngine::updateDispSig()
{
    auto& record = modData.xyData[(size_t) index];
    record.dispX = (2.0f * smootherX.getCurrent() + 1.0f) * 0.5f;
    record.dispY = (2.0f * smootherY.getCurrent() + 1.0f) * 0.5f;
}
