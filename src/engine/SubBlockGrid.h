#pragma once

#include <juce_dsp/juce_dsp.h>

/** Cuts a stream of blocks into runs that end on a fixed grid of `length` samples
    counted across blocks. Engines that update coefficients once per sub-block use it
    so their output does not depend on how the host partitions the stream. */
class SubBlockGrid
{
public:
    explicit SubBlockGrid (int lengthInSamples) noexcept : length (static_cast<size_t> (lengthInSamples)) {}

    /** The next run starts a new sub-block. */
    void restart() noexcept { untilNextUpdate = 0; }

    /** Calls onUpdate() at every grid point and onRun(subBlock) for each run of the block. */
    template <typename OnUpdate, typename OnRun>
    void forEachRun (juce::dsp::AudioBlock<float> block, OnUpdate&& onUpdate, OnRun&& onRun)
    {
        const auto total = block.getNumSamples();
        for (size_t pos = 0; pos < total;)
        {
            if (untilNextUpdate == 0)
            {
                onUpdate();
                untilNextUpdate = length;
            }
            const auto run = juce::jmin (total - pos, untilNextUpdate);
            onRun (block.getSubBlock (pos, run));
            pos += run;
            untilNextUpdate -= run;
        }
    }

private:
    size_t length;
    size_t untilNextUpdate = 0;
};
