/*
 * Stores the four data handlers that every filter engine reads, and builds the 2x oversampler for
 * the drive engines, sized for the spec's channel count and block size.
 */
#include "engine/Filter_EngineBase.h"

Filter_EngineBase::Filter_EngineBase (FilterEngineData& filter, ModDataHandler& mod,
                                      FxDataHandler& fx, GateCtrlSeqData& seq)
    : filterData (filter), modData (mod), fxData (fx), seqData (seq)
{
}

std::unique_ptr<QoHalfBandOversampler> Filter_EngineBase::makeOversampler (const juce::dsp::ProcessSpec& spec)
{
    auto oversampler = std::make_unique<QoHalfBandOversampler>();
    oversampler->prepare ((int) spec.numChannels, (int) spec.maximumBlockSize);
    return oversampler;
}
