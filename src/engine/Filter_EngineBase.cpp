#include "engine/Filter_EngineBase.h"

Filter_EngineBase::Filter_EngineBase (FilterEngineData& filter, ModDataHandler& mod,
                                      FxDataHandler& fx, GateCtrlSeqData& seq)
    : filterData (filter), modData (mod), fxData (fx), seqData (seq)
{
}

std::unique_ptr<juce::dsp::Oversampling<float>> Filter_EngineBase::makeOversampler (const juce::dsp::ProcessSpec& spec)
{
    auto oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        spec.numChannels, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, true);
    oversampler->initProcessing (spec.maximumBlockSize);
    return oversampler;
}

int Filter_EngineBase::latencyOf (const juce::dsp::Oversampling<float>& oversampler) noexcept
{
    return static_cast<int> (std::lround (oversampler.getLatencyInSamples()));
}
