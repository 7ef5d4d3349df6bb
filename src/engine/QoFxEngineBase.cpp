#include "engine/QoFxEngineBase.h"

namespace
{
// Single-precision 8 ms: floor gives 384 samples at 48 kHz.
constexpr float gainRampSeconds = 0.008f;
} // namespace

QoFxEngineBase::QoFxEngineBase (FxId id, FxDataHandler& fx, ModDataHandler& mod, GateCtrlSeqData& seq)
    : fxId (id), fxData (fx), modData (mod), seqData (seq)
{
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
    const auto rampSamples = static_cast<int> (std::floor (spec.sampleRate * static_cast<double> (gainRampSeconds)));
    copyGain.reset (rampSamples);
    processedGain.reset (rampSamples);
}
