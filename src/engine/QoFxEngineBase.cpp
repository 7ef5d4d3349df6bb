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
    auxRamp.reset ((int) std::floor (auxRampSamples / juce::jmax (auxRampMinRate, fs) * fs));
    auxRamp.setCurrentAndTargetValue (0.0f);

    const auto rampSamples = static_cast<int> (std::floor (fs * static_cast<double> (gainRampSeconds)));
    copyGain.reset (rampSamples);
    processedGain.reset (rampSamples);
}

void QoFxEngineBase::createDelayLine (juce::dsp::AudioBlock<float>& block, juce::HeapBlock<char>& storage,
                                      std::array<float*, 2>& starts, std::array<float*, 2>& ends,
                                      std::array<float*, 2>& lasts, int length, int numChannels)
{
    jassert (numChannels >= 1 && numChannels <= 2 && length >= 1);
    numChannels = juce::jlimit (1, 2, numChannels);
    length = juce::jmax (1, length);
    const auto samplesPerChannel = (size_t) length + 1;

    storage.free();
    block = juce::dsp::AudioBlock<float> (storage, (size_t) numChannels, samplesPerChannel, 16);
    block.clear();

    for (size_t c = 0; c < (size_t) numChannels; ++c)
    {
        auto* first = block.getChannelPointer (c);
        starts[c] = first;
        ends[c] = first + length;
        lasts[c] = first + length - 1;
    }
}
