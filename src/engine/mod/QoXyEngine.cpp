#include "engine/mod/QoXyEngine.h"

namespace
{
float padTarget (float position) noexcept
{
    return 2.0f * QoModEngineBase::limitedControl (position) - 1.0f;
}
} // namespace

void QoXyEngine::restart()
{
    for (auto* smoother : { &smootherX, &smootherY })
    {
        smoother->setCurrentAndTarget (0.5f);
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
    smootherX.setTarget (padTarget (record.x.value + modulationOf (record.x)));
    smootherY.setTarget (padTarget (record.y.value + modulationOf (record.y)));
}

bool QoXyEngine::isPowered() const noexcept
{
    return modData.xyData[(size_t) index].power;
}

void QoXyEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                              juce::dsp::AudioBlock<float>& channels, int m) noexcept
{
    const auto& record = modData.xyData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    handleParamMod (record);
    smootherX.fill (channels.getChannelPointer (0), m);
    smootherY.fill (channels.getChannelPointer (1), m);
    channels.multiplyBy (0.5f);

    if (laneActive (lane))
        processCtrlSq (channels, true, lane, m);
}

void QoXyEngine::updateDispSig()
{
    auto& record = modData.xyData[(size_t) index];
    record.dispX = (smootherX.getCurrent() + 1.0f) * 0.5f;
    record.dispY = (smootherY.getCurrent() + 1.0f) * 0.5f;
}
