/*
 * Gives a parameter's base value plus modulation from up to two source slots. Each slot's depth is
 * shaped by one of the Scurve curves and multiplied by the modulation signal at a single sample
 * index, fixed when the reader is built. The slot total is clamped just inside ±1.
 */
#include "engine/ModulatedParamReader.h"

#include "data/ModId.h"

namespace
{
constexpr float maxModulationSum = 0.9999999f;
constexpr int numModChannels = ModIds::numSources;
} // namespace

ModulatedParamReader::ModulatedParamReader (const Scurve& depthCurves,
                                            const juce::dsp::AudioBlock<float>& modSigBlock,
                                            int numSamples,
                                            int lastSampleRead) noexcept
    : curves (depthCurves), block (modSigBlock)
{
    // For example, lastSampleRead 600 with 512 samples picks 511, and a 256-sample signal block
    // caps that at 255; an empty block gives index 0.
    const auto wanted = juce::jmax (0, juce::jmin (numSamples - 1, lastSampleRead));
    const auto available = static_cast<int> (block.getNumSamples()) - 1;
    sampleIndex = static_cast<size_t> (juce::jmax (0, juce::jmin (wanted, available)));
}

template <typename Shape>
float ModulatedParamReader::slotSum (const MyParam<float>& param, bool secondSlot, Shape shape) const noexcept
{
    if (! param.modOn)
        return 0.0f;

    float sum = slotContribution (param.src1, param.depth1, shape);
    if (secondSlot)
        sum += slotContribution (param.src2, param.depth2, shape);
    // Only the modulation is clamped; read adds it to the base value unclamped.
    return juce::jlimit (-maxModulationSum, maxModulationSum, sum);
}

template <typename Shape>
float ModulatedParamReader::slotContribution (int source, float amount, Shape shape) const noexcept
{
    // Sources are 1-based, so 0 means no source; an out-of-range source or an empty block adds
    // nothing.
    if (source < 1 || source > numModChannels || source > static_cast<int> (block.getNumChannels())
        || block.getNumSamples() == 0)
        return 0.0f;

    const auto shaped = shape (amount);
    // A zero shaped depth skips the sample read.
    if (shaped == 0.0f)
        return 0.0f;

    return shaped * block.getSample (source - 1, static_cast<int> (sampleIndex));
}

float ModulatedParamReader::read (const MyParam<float>& param) const noexcept
{
    const float value = param.value;
    return value + modulation (param);
}

float ModulatedParamReader::modulation (const MyParam<float>& param) const noexcept
{
    return slotSum (param, true, [this] (float amount) { return curves.calcModDep (amount); });
}

float ModulatedParamReader::firstSlotModulation (const MyParam<float>& param) const noexcept
{
    return slotSum (param, false, [this] (float amount) { return curves.calcModDep (amount); });
}

float ModulatedParamReader::rateModulation (const MyParam<float>& param) const noexcept
{
    return slotSum (param, true, [this] (float amount) { return curves.calcModDep2 (amount); });
}
