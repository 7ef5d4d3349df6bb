#pragma once

#include <juce_dsp/juce_dsp.h>

#include "data/ModId.h"
#include "data/MyParam.h"
#include "dsp/Scurve.h"

/** Reads modulatable parameters once per block: the record's value plus, for each
    slot with a source, the depth-shaped amount times one sample of the source's
    channel in the modulation-signal block. The slot sum is limited to +-0.9999999.

    Every index is checked: a block of 0 samples reads sample 0, a view shorter than
    the sample index reads its last sample, and a source outside 1..56 (or beyond the
    view's channels) counts as no source. */
class ModulatedParamReader
{
public:
    /** The filter side reads sample min(n - 1, 128) of a block of n samples. */
    static constexpr int filterSideLastSample = 128;

    ModulatedParamReader (const Scurve& depthCurves,
                          const juce::dsp::AudioBlock<float>& modSigBlock,
                          int numSamples,
                          int lastSampleRead = filterSideLastSample) noexcept
        : curves (depthCurves), block (modSigBlock), lastSample (lastSampleRead)
    {
        setNumSamples (numSamples);
    }

    /** Reads the next block, numSamples long, of the view: a reader kept across blocks
        calls this once per block and after the view changes, and its reads then cost no
        index checks of their own. */
    void setNumSamples (int numSamples) noexcept
    {
        const auto wanted = juce::jmax (0, juce::jmin (numSamples - 1, lastSample));
        const auto available = static_cast<int> (block.getNumSamples()) - 1;
        sampleIndex = static_cast<size_t> (juce::jmax (0, juce::jmin (wanted, available)));
        readableSources = block.getNumSamples() == 0 ? 0 : juce::jmin (ModIds::numSources, static_cast<int> (block.getNumChannels()));
    }

    /** Value plus modulation, not yet limited to the parameter's range. */
    [[nodiscard]] float read (const MyParam<float>& param) const noexcept { return param.value + modulation (param); }

    /** Value plus modulation, limited to [low, high]. */
    [[nodiscard]] float read (const MyParam<float>& param, float low, float high) const noexcept
    {
        return juce::jlimit (low, high, read (param));
    }

    // Inline, as every engine reads several records a block.

    /** The slots' sum alone (depth curve 0), 0 while the record is not modulated. */
    [[nodiscard]] float modulation (const MyParam<float>& param) const noexcept
    {
        return slotSum (param, true, [this] (float amount) { return curves.calcModDep (amount); });
    }
    /** As modulation, from the first slot only. */
    [[nodiscard]] float firstSlotModulation (const MyParam<float>& param) const noexcept
    {
        return slotSum (param, false, [this] (float amount) { return curves.calcModDep (amount); });
    }
    /** As modulation, with the amounts shaped by the rate curve (depth curve 1). */
    [[nodiscard]] float rateModulation (const MyParam<float>& param) const noexcept
    {
        return slotSum (param, true, [this] (float amount) { return curves.calcModDep2 (amount); });
    }

private:
    static constexpr float maxModulationSum = 0.9999999f;

    template <typename Shape>
    [[nodiscard]] float slotSum (const MyParam<float>& param, bool secondSlot, Shape shape) const noexcept
    {
        if (! param.modOn)
            return 0.0f;

        float sum = slotContribution (param.src1, param.depth1, shape);
        if (secondSlot)
            sum += slotContribution (param.src2, param.depth2, shape);
        return juce::jlimit (-maxModulationSum, maxModulationSum, sum);
    }

    template <typename Shape>
    [[nodiscard]] float slotContribution (int source, float amount, Shape shape) const noexcept
    {
        if (source < 1 || source > readableSources)
            return 0.0f;

        const auto shaped = shape (amount);
        if (shaped == 0.0f)
            return 0.0f;

        return shaped * block.getSample (source - 1, static_cast<int> (sampleIndex));
    }

    const Scurve& curves;
    const juce::dsp::AudioBlock<float>& block;
    size_t sampleIndex = 0;
    const int lastSample;
    int readableSources = 0; // sources 1 .. readableSources have a channel with samples
};
