// Our ladder against juce::dsp::LadderFilter on the same stereo buffer at 48 kHz.
// BM_LadderSideBySide times both in every iteration and reports ours / JUCE's as "ratio".
#include "dsp/QoLadderFilter.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Stereo noise from seed 42 with samples in [-1, 1), twice the span used by the effect benches.
juce::AudioBuffer<float> makeNoise()
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (42);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    return buffer;
}

// Gives both filters the same spec, mode, resonance, drive and 1500 Hz cutoff; the if constexpr
// means the two-argument cutoff call is compiled only for QoLadderFilter, and JUCE's filter gets
// the one-argument form.
template <typename Filter>
void configure (Filter& filter)
{
    filter.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    filter.setMode (juce::dsp::LadderFilterMode::LPF24);
    filter.setResonance (0.7f);
    filter.setDrive (2.0f);
    if constexpr (std::is_same_v<Filter, QoLadderFilter<float>>)
        filter.setCutoffFrequencyHz (1500.0f, 0.5f);
    else
        filter.setCutoffFrequencyHz (1500.0f);
}

// Recopies the source before each pass, so every call filters the same input instead of the
// previous pass's output, and keeps the result observable.
template <typename Filter>
void processCopy (Filter& filter, const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& work)
{
    work.makeCopyOf (source, true);
    juce::dsp::AudioBlock<float> block (work);
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    benchmark::DoNotOptimize (work.getReadPointer (0));
}

// Each filter type is timed on its own; items processed counts samples, so the reported items per
// second equals samples per second.
template <typename Filter>
void BM_Ladder (benchmark::State& state)
{
    Filter filter;
    configure (filter);
    const auto source = makeNoise();
    juce::AudioBuffer<float> work (2, blockSize);

    for (auto _ : state)
        processCopy (filter, source, work);

    state.SetItemsProcessed (state.iterations() * blockSize);
}

// Both filters share one work buffer, but processCopy refills it before each one, so JUCE's filter
// never sees our output.
void BM_LadderSideBySide (benchmark::State& state)
{
    QoLadderFilter<float> ours;
    juce::dsp::LadderFilter<float> juces;
    configure (ours);
    configure (juces);
    const auto source = makeNoise();
    juce::AudioBuffer<float> work (2, blockSize);

    using Clock = std::chrono::steady_clock;
    // Time is accumulated per side across all iterations and divided by the iteration count only
    // at the end.
    Clock::duration oursTime {}, jucesTime {};

    for (auto _ : state)
    {
        auto start = Clock::now();
        processCopy (ours, source, work);
        auto middle = Clock::now();
        processCopy (juces, source, work);
        auto end = Clock::now();
        oursTime += middle - start;
        jucesTime += end - middle;
    }

    const auto oursNs = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (oursTime).count();
    const auto jucesNs = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (jucesTime).count();
    // Clamping to at least 1 keeps the per-block averages finite if no iteration ran.
    const auto iterations = (double) std::max<benchmark::IterationCount> (state.iterations(), 1);
    state.counters["qo_ns_per_block"] = oursNs / iterations;
    state.counters["juce_ns_per_block"] = jucesNs / iterations;
    // Reports 0 instead of dividing by zero when no JUCE time was measured.
    state.counters["ratio"] = jucesNs > 0.0 ? oursNs / jucesNs : 0.0;
}
} // namespace

// Registers the standalone run for each filter type; the side-by-side run below is registered
// separately.
BENCHMARK_TEMPLATE (BM_Ladder, QoLadderFilter<float>);
BENCHMARK_TEMPLATE (BM_Ladder, juce::dsp::LadderFilter<float>);
BENCHMARK (BM_LadderSideBySide);
