#pragma once

#include "unit/support/ModRackFixture.h"

#include <vector>

// A modulation rack driven with a host clock that advances with every block, as the
// main engine writes it, plus helpers that read a sequencer's output as a list of
// held levels.
struct SeqRig : ModRackFixture
{
    static constexpr double rate = 48000.0;

    explicit SeqRig (int maxBlockSize = 512) : ModRackFixture (rate, maxBlockSize) {}

    // Runs blocks of blockSize samples for numSamples samples in all, moving the host
    // position on by each block while it plays, and returns the channel joined.
    std::vector<float> play (int channel, int numSamples, int blockSize = 64)
    {
        std::vector<float> out;
        out.reserve ((size_t) numSamples);
        for (int done = 0; done < numSamples; done += blockSize)
        {
            const int n = juce::jmin (blockSize, numSamples - done);
            run (n);
            for (int i = 0; i < n; ++i)
                out.push_back (sample (channel, i));
            if (seqData.isPlaying)
                seqData.ppqPos = seqData.ppqPos + n * seqData.bpm / (60.0 * rate);
        }
        return out;
    }

    struct Segment
    {
        int start;
        float value;
    };

    // The signal as runs of one value: where each run starts and its value.
    static std::vector<Segment> segments (const std::vector<float>& signal)
    {
        std::vector<Segment> out;
        for (int i = 0; i < (int) signal.size(); ++i)
            if (out.empty() || signal[(size_t) i] != out.back().value)
                out.push_back ({ i, signal[(size_t) i] });
        return out;
    }
};
