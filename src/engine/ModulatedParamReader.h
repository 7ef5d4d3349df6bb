#pragma once

#include <juce_dsp/juce_dsp.h>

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
                          int lastSampleRead = filterSideLastSample) noexcept;

    /** Value plus modulation, not yet limited to the parameter's range. */
    [[nodiscard]] float read (const MyParam<float>& param) const noexcept;

    /** Value plus modulation, limited to [low, high]. */
    [[nodiscard]] float read (const MyParam<float>& param, float low, float high) const noexcept
    {
        return juce::jlimit (low, high, read (param));
    }

    /** The slots' sum alone (depth curve 0), 0 while the record is not modulated. */
    [[nodiscard]] float modulation (const MyParam<float>& param) const noexcept;
    /** As modulation, from the first slot only. */
    [[nodiscard]] float firstSlotModulation (const MyParam<float>& param) const noexcept;
    /** As modulation, with the amounts shaped by the rate curve (depth curve 1). */
    [[nodiscard]] float rateModulation (const MyParam<float>& param) const noexcept;

private:
    template <typename Shape>
    [[nodiscard]] float slotSum (const MyParam<float>& param, bool secondSlot, Shape shape) const noexcept;
    template <typename Shape>
    [[nodiscard]] float slotContribution (int source, float amount, Shape shape) const noexcept;

    const Scurve& curves;
    const juce::dsp::AudioBlock<float>& block;
    size_t sampleIndex = 0;
};
