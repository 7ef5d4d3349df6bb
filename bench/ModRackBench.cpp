// The modulation chain with every unit in the rack, modulated and modulating, against an
// empty rack, at 48 kHz in blocks of 32 and 512 samples. The ratio benchmark reports full
// time / empty time and the full rack's share of real time as counters; the second one
// sets the full rack beside the default SVF processor, which it should cost no more than.
#include "BenchCounters.h"
#include "BenchProcessor.h"
#include "FullModRack.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double sampleRate = ModRack::sampleRate;
constexpr int maxBlockSize = ModRack::maxBlockSize;

void BM_ModRack (benchmark::State& state)
{
    ModRack rack (state.range (0) != 0 ? ModRack::Units::routed : ModRack::Units::none);
    const int blockSize = (int) state.range (1);
    for (auto _ : state)
    {
        rack.run (blockSize);
        benchmark::DoNotOptimize (rack.modSignals.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_ModRack)->ArgNames ({ "full", "block" })->ArgsProduct ({ { 0, 1 }, { 32, 512 } });

double secondsFor (ModRack& rack, int blockSize)
{
    const auto start = std::chrono::steady_clock::now();
    rack.run (blockSize);
    benchmark::DoNotOptimize (rack.modSignals.getReadPointer (0));
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

// Both racks in every iteration, so the ratio sees the same machine state.
void BM_FullRackOverEmptyRack (benchmark::State& state)
{
    ModRack full (ModRack::Units::routed), empty (ModRack::Units::none);
    const int blockSize = (int) state.range (0);
    double fullSeconds = 0.0, emptySeconds = 0.0;
    for (auto _ : state)
    {
        const auto fullTime = secondsFor (full, blockSize);
        const auto emptyTime = secondsFor (empty, blockSize);
        fullSeconds += fullTime;
        emptySeconds += emptyTime;
        state.SetIterationTime (fullTime + emptyTime);
    }
    const double samples = (double) state.iterations() * blockSize;
    state.counters["full_over_empty"] = emptySeconds > 0.0 ? fullSeconds / emptySeconds : 0.0;
    state.counters["full_ns_per_sample"] = 1.0e9 * fullSeconds / samples;
    state.counters["empty_ns_per_sample"] = 1.0e9 * emptySeconds / samples;
    // share of real time at 48 kHz that the full rack takes
    state.counters["full_cpu_share"] = fullSeconds / (samples / sampleRate);
}
BENCHMARK (BM_FullRackOverEmptyRack)->ArgName ("block")->Arg (32)->Arg (512)->UseManualTime();

// Both in every iteration, so the ratio (rack / SVF processor) sees the same machine state.
void BM_FullRackOverSvfProcessor (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    ModRack rack (ModRack::Units::routed);
    BenchProcessor svf (0, sampleRate, maxBlockSize);
    const auto source = makeNoise (3, blockSize);
    juce::AudioBuffer<float> work (3, blockSize);
    juce::MidiBuffer midi;

    BenchCounters counters (sampleRate, blockSize);
    for (auto _ : state)
    {
        counters.timeOurs ([&] { rack.run (blockSize); });
        benchmark::DoNotOptimize (rack.modSignals.getReadPointer (0));
        work.makeCopyOf (source, true);
        counters.timeReference ([&] { svf.processor.processBlock (work, midi); });
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
    counters.report (state);
}
BENCHMARK (BM_FullRackOverSvfProcessor)->ArgName ("block")->Arg (32)->Arg (128)->Arg (512);
} // namespace
