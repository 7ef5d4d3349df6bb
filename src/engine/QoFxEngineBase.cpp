/*
 * Sets up the state every rack unit shares. The constructor fixes the dry/wet mixer's rule and its
 * 10 ms smoothing, prepare only stores the spec, and prepareSliders derives the three ramp lengths
 * from that spec, so a unit calls it after prepare. reset snaps the gain ramps to their targets.
 */
#include "engine/QoFxEngineBase.h"

namespace
{
// Single-precision 8 ms: floor gives 384 samples at 48 kHz.
constexpr float gainRampSeconds = 0.008f;
constexpr double mixerRampSeconds = 0.01;
// auxRamp runs over 512 samples at any rate from 8 kHz up.
constexpr double auxRampSamples = 512.0;
constexpr double auxRampMinRate = 8000.0;
} // namespace

QoFxEngineBase::QoFxEngineBase (FxId id, FxDataHandler& fx, ModDataHandler& mod, GateCtrlSeqData& seq)
    : fxId (id), fxData (fx), modData (mod), seqData (seq)
{
    dryWetMixer.setMixingRule (QoDryWetMixingRule::squareRoot3dB);
    dryWetMixer.setSmthSec (mixerRampSeconds);
}

void QoFxEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
}

void QoFxEngineBase::reset()
{
    copyGain.setCurrentAndTargetValue (copyGain.getTargetValue());
    processedGain.setCurrentAndTargetValue (processedGain.getTargetValue());
}

void QoFxEngineBase::prepareSliders()
{
    const auto fs = spec.sampleRate;
    // Below 8 kHz the length shrinks with the rate, for example 512 / 8000 * 4000 = 256 samples at
    // 4 kHz, and a rate of 0 gives 0.
    auxRamp.reset ((int) std::floor (auxRampSamples / juce::jmax (auxRampMinRate, fs) * fs));
    auxRamp.setCurrentAndTargetValue (0.0f);

    // At 44.1 kHz the floor of 352.8 gives 352 samples.
    const auto rampSamples = static_cast<int> (std::floor (fs * static_cast<double> (gainRampSeconds)));
    copyGain.reset (rampSamples);
    processedGain.reset (rampSamples);
}
