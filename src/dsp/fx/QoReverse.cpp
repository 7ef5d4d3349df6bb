/*
 * Keeps one second of ring per channel plus guard slots. Each block is first copied in at
 * writeIndex, then read back at the mirrored slots c - b - i, so the read head steps down as the
 * write head steps up. The window gain is looked up from the read slot's place in the ring.
 * writeIndex then advances by the block length, modulo the ring.
 */
#include "dsp/fx/QoReverse.h"

QoReverse::QoReverse()
{
    window.initialise ([] (float x)
                       {
                           const auto a = 1.0f - std::abs (2.0f * x - 1.0f);
                           // The power 25 keeps the gain near 1 over most of the second: x = 0.1
                           // gives a = 0.2 and 1 - 0.6^25 ≈ 1.
                           return 1.0f - std::pow (std::abs (1.0f - 2.0f * a), 25.0f);
                       },
                       0.0f, 1.0f, 256);
}

void QoReverse::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    invWindowRate = 1.0f / juce::jmax (sampleRate, 8000.0f);
    ringSize = juce::jmax (1, (int) sampleRate);
    ringStorage.free();
    ringBlock = juce::dsp::AudioBlock<float> (ringStorage, 2, (size_t) (ringSize + guardSamples), 16);
    reset();
}

void QoReverse::reset() noexcept
{
    ringBlock.clear();
    writeIndex = 0;
}

void QoReverse::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto block = context.getOutputBlock();
    const auto channels = juce::jmin (block.getNumChannels(), ringBlock.getNumChannels());
    // A block longer than the ring is processed only up to one ring length.
    const auto n = juce::jmin ((int) block.getNumSamples(), ringSize);
    if (channels == 0 || n == 0)
        return;

    const auto b = writeIndex;
    const auto c = ringSize;
    for (size_t ch = 0; ch < channels; ++ch)
    {
        auto* ring = ringBlock.getChannelPointer (ch);
        auto* x = block.getChannelPointer (ch);
        // The contiguous copy is used only when the block ends at least two slots before the
        // ring's end; otherwise each sample index is wrapped.
        if (b + n <= c - 2)
            std::copy (x, x + n, ring + b);
        else
            for (int i = 0; i < n; ++i)
                ring[(b + i) % c] = x[i];

        for (int i = 0; i < n; ++i)
        {
            // At b + i = 0 this gives m = c, a guard slot that is never written; there t = 1 and
            // the window gain is 0.
            auto m = c - b - i;
            if (m < 0)
                m += c;
            const auto t = juce::jlimit (0.0f, 1.0f, (float) m * invWindowRate);
            x[i] = window.processSample (t) * ring[m];
        }
    }

    writeIndex = b + n;
    if (writeIndex >= c)
        writeIndex -= c;
}
