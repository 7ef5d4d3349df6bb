#pragma once

// Times our code and, where there is one, a reference chain of JUCE's own classes side
// by side in every iteration, and reports the counters scripts/bench.sh summarises:
//   ns_per_sample     our time per sample frame
//   realtime_factor   seconds of audio processed per second of our processing
//   ratio             our time / the reference's time (only with a reference)
//
//     BenchCounters counters (48000.0, blockSize);
//     for (auto _ : state)
//     {
//         counters.timeOurs ([&] { processor.processBlock (work, midi); });
//         counters.timeReference ([&] { reference.process (block); });
//     }
//     counters.report (state);
#include <benchmark/benchmark.h>

#include <chrono>

class BenchCounters
{
public:
    BenchCounters (double sampleRateHz, int blockSizeSamples) noexcept
        : sampleRate (sampleRateHz), blockSize (blockSizeSamples)
    {
    }

    template <typename Work>
    void timeOurs (Work&& work)
    {
        ours += timed (work);
    }

    template <typename Work>
    void timeReference (Work&& work)
    {
        reference += timed (work);
        hasReference = true;
    }

    void report (benchmark::State& state) const
    {
        const auto samples = (double) state.iterations() * blockSize;
        const auto oursSeconds = std::chrono::duration<double> (ours).count();
        if (samples <= 0.0 || oursSeconds <= 0.0)
            return;
        state.counters["ns_per_sample"] = 1.0e9 * oursSeconds / samples;
        state.counters["realtime_factor"] = samples / sampleRate / oursSeconds;
        const auto referenceSeconds = std::chrono::duration<double> (reference).count();
        if (hasReference && referenceSeconds > 0.0)
            state.counters["ratio"] = oursSeconds / referenceSeconds;
    }

private:
    using Clock = std::chrono::steady_clock;

    template <typename Work>
    static Clock::duration timed (Work& work)
    {
        const auto start = Clock::now();
        work();
        return Clock::now() - start;
    }

    double sampleRate;
    int blockSize;
    Clock::duration ours {}, reference {};
    bool hasReference = false;
};
