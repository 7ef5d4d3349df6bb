#pragma once

// Times our code and, where there is one, a reference chain of JUCE's own classes side
// by side in every iteration, and reports the counters scripts/bench.sh summarises:
//   ns_per_sample     our time per sample frame
//   realtime_factor   seconds of audio processed per second of our processing
//   ratio             our time / the reference's time (only with a reference)
//   fastest_ratio     our fastest iteration / the reference's fastest: on a machine
//                     shared with other work, the iterations no other process broke into
//
//     BenchCounters counters (48000.0, blockSize);
//     for (auto _ : state)
//     {
//         counters.timeOurs ([&] { processor.processBlock (work, midi); });
//         counters.timeReference ([&] { reference.process (block); });
//     }
//     counters.report (state);
#include <benchmark/benchmark.h>

#include <algorithm>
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
        ours.add (timed (work));
    }

    template <typename Work>
    void timeReference (Work&& work)
    {
        reference.add (timed (work));
        hasReference = true;
    }

    void report (benchmark::State& state) const
    {
        const auto samples = (double) state.iterations() * blockSize;
        const auto oursSeconds = std::chrono::duration<double> (ours.total).count();
        if (samples <= 0.0 || oursSeconds <= 0.0)
            return;
        state.counters["ns_per_sample"] = 1.0e9 * oursSeconds / samples;
        state.counters["realtime_factor"] = samples / sampleRate / oursSeconds;
        const auto referenceSeconds = std::chrono::duration<double> (reference.total).count();
        if (hasReference && referenceSeconds > 0.0)
        {
            state.counters["ratio"] = oursSeconds / referenceSeconds;
            state.counters["fastest_ratio"] = std::chrono::duration<double> (ours.fastest) / reference.fastest;
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    struct Times
    {
        Clock::duration total {}, fastest = Clock::duration::max();

        void add (Clock::duration d) noexcept
        {
            total += d;
            fastest = std::min (fastest, d);
        }
    };

    template <typename Work>
    static Clock::duration timed (Work& work)
    {
        const auto start = Clock::now();
        work();
        return Clock::now() - start;
    }

    double sampleRate;
    int blockSize;
    Times ours, reference;
    bool hasReference = false;
};
