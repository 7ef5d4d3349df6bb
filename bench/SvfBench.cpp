// The morphing SVF against JUCE's TPT state-variable filter on one stereo buffer at
// 48 kHz. The ratio benchmark reports morph time / JUCE time as a counter.
#include "dsp/QoMorphSvf.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// Both filters are prepared with this same stereo, 512-sample spec.
const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, 2 };

struct StereoNoise
{
    StereoNoise()
    {
        // A fixed seed gives the same noise on every run, with values in [-0.5, 0.5).
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (ch, i, random.nextFloat() - 0.5f);
    }

    juce::dsp::AudioBlock<float> refill()
    {
        // Restores the original noise before each pass, so every iteration filters the same input
        // instead of the previous pass's output.
        work.makeCopyOf (source, true);
        return juce::dsp::AudioBlock<float> (work);
    }

    juce::AudioBuffer<float> source { 2, blockSize };
    juce::AudioBuffer<float> work { 2, blockSize };
};

struct MorphFilter
{
    MorphFilter()
    {
        svf.prepare (spec);
        // Cutoff 1000 and resonance 0.7071 match the JUCE filter's settings below.
        svf.setCutoffResoOffset (1000.0f, 0.7071f, 0.5f);
        svf.setMorphFactor (0.25f);
    }
    void run (juce::dsp::AudioBlock<float>& block) { svf.process (juce::dsp::ProcessContextReplacing<float> (block)); }
    QoMorphSvf svf;
};

struct JuceFilter
{
    JuceFilter()
    {
        svf.prepare (spec);
        svf.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        svf.setCutoffFrequency (1000.0f);
        svf.setResonance (0.7071f);
    }
    void run (juce::dsp::AudioBlock<float>& block) { svf.process (juce::dsp::ProcessContextReplacing<float> (block)); }
    juce::dsp::StateVariableTPTFilter<float> svf;
};

template <typename Filter>
void BM_StereoBlock (benchmark::State& state)
{
    Filter filter;
    StereoNoise noise;
    for (auto _ : state)
    {
        auto block = noise.refill();
        filter.run (block);
        benchmark::DoNotOptimize (noise.work.getReadPointer (0));
    }
    // Items count samples on both channels, which is 1024 per iteration.
    state.SetItemsProcessed (state.iterations() * blockSize * 2);
}
BENCHMARK_TEMPLATE (BM_StereoBlock, MorphFilter);
BENCHMARK_TEMPLATE (BM_StereoBlock, JuceFilter);

template <typename Filter>
double secondsFor (Filter& filter, StereoNoise& noise)
{
    // The copy happens before the clock starts, so refilling is not counted in either filter's
    // time.
    auto block = noise.refill();
    const auto start = std::chrono::steady_clock::now();
    filter.run (block);
    benchmark::DoNotOptimize (noise.work.getReadPointer (0));
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

// Both filters on the same buffer in every iteration, so the ratio sees the same machine state.
void BM_MorphSvfOverJuceTpt (benchmark::State& state)
{
    MorphFilter morph;
    JuceFilter reference;
    StereoNoise noise;
    double morphSeconds = 0.0, juceSeconds = 0.0;
    for (auto _ : state)
    {
        const auto morphTime = secondsFor (morph, noise);
        const auto juceTime = secondsFor (reference, noise);
        morphSeconds += morphTime;
        juceSeconds += juceTime;
        // UseManualTime at the registration makes this sum the reported time per iteration.
        state.SetIterationTime (morphTime + juceTime);
    }
    // A guard on zero keeps the ratio defined. For example, 3 µs of morph time against 2 µs of
    // JUCE time gives 1.5.
    state.counters["morph_over_juce"] = juceSeconds > 0.0 ? morphSeconds / juceSeconds : 0.0;
    // For example, 0.002 s over 1000 iterations of 1024 samples gives about 1.95 ns per sample.
    state.counters["morph_ns_per_sample"] = 1.0e9 * morphSeconds / (double) (state.iterations() * blockSize * 2);
    state.counters["juce_ns_per_sample"] = 1.0e9 * juceSeconds / (double) (state.iterations() * blockSize * 2);
}
BENCHMARK (BM_MorphSvfOverJuceTpt)->UseManualTime();
} // namespace
