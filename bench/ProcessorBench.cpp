// The whole processor per filter type, at 48 kHz stereo in blocks of 32, 128 and 512
// samples, timed side by side with a reference chain of JUCE's own classes doing the
// comparable work: 2x oversampling, a state-variable filter and tanh for the SVF; 2x
// oversampling and two ladders in series for the Dual. "ratio" is ours / JUCE's.
#include "../tests/host/IsolatedHome.h"
#include "plugin/QOVantorAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 512;

// No run may touch the user's settings file.
const IsolatedHome isolatedHome;

juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (42);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);
    return buffer;
}

void setParameter (juce::AudioProcessor& processor, const juce::String& id, float plainValue)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->paramID == id)
            ranged->setValueNotifyingHost (ranged->convertTo0to1 (plainValue));
}

/** The reference: what JUCE's classes cost for a comparable filter type. */
class ReferenceChain
{
public:
    ReferenceChain (int filterType, int blockSize)
        : type (filterType),
          oversampling (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, true)
    {
        const juce::dsp::ProcessSpec spec { 2.0 * sampleRate, (juce::uint32) (2 * blockSize), 2 };
        oversampling.initProcessing ((size_t) blockSize);
        svf.prepare (spec);
        svf.setCutoffFrequency (2000.0f);
        svf.setResonance (1.2f);
        for (auto& ladder : ladders)
        {
            ladder.prepare (spec);
            ladder.setCutoffFrequencyHz (2000.0f);
            ladder.setResonance (0.3f);
        }
    }

    [[nodiscard]] bool exists() const noexcept { return type == 0 || type == 2; }

    void process (juce::dsp::AudioBlock<float> block)
    {
        auto up = oversampling.processSamplesUp (block);
        const juce::dsp::ProcessContextReplacing<float> context (up);
        if (type == 0)
        {
            svf.process (context);
            for (size_t ch = 0; ch < up.getNumChannels(); ++ch)
            {
                auto* samples = up.getChannelPointer (ch);
                for (size_t i = 0; i < up.getNumSamples(); ++i)
                    samples[i] = std::tanh (samples[i]);
            }
        }
        else
        {
            for (auto& ladder : ladders)
                ladder.process (context);
        }
        oversampling.processSamplesDown (block);
    }

private:
    int type;
    juce::dsp::Oversampling<float> oversampling;
    juce::dsp::StateVariableTPTFilter<float> svf;
    std::array<juce::dsp::LadderFilter<float>, 2> ladders;
};

void BM_ProcessorByFilterType (benchmark::State& state)
{
    const auto filterType = (int) state.range (0);
    const auto blockSize = (int) state.range (1);

    const juce::ScopedJuceInitialiser_GUI juceInitialiser; // the processor's timers need it
    QOVantorAudioProcessor processor;
    setParameter (processor, "A0_e0", (float) filterType);
    setParameter (processor, "A0_f0", 1.0f);
    processor.prepareToPlay (sampleRate, maxBlock);
    ReferenceChain reference (filterType, blockSize);

    const auto source = makeNoise (3, blockSize);
    juce::AudioBuffer<float> work (3, blockSize);
    juce::MidiBuffer midi;

    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime {}, referenceTime {};
    for (auto _ : state)
    {
        work.makeCopyOf (source, true);
        const auto start = Clock::now();
        processor.processBlock (work, midi);
        const auto middle = Clock::now();
        benchmark::DoNotOptimize (work.getReadPointer (0));

        if (reference.exists())
        {
            work.makeCopyOf (source, true);
            reference.process (juce::dsp::AudioBlock<float> (work).getSubsetChannelBlock (0, 2));
            benchmark::DoNotOptimize (work.getReadPointer (0));
        }
        referenceTime += Clock::now() - middle;
        oursTime += middle - start;
    }

    const auto iterations = (double) std::max<benchmark::IterationCount> (state.iterations(), 1);
    const auto oursNs = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (oursTime).count();
    const auto referenceNs = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (referenceTime).count();
    state.counters["qo_ns_per_block"] = oursNs / iterations;
    if (reference.exists())
    {
        state.counters["juce_ns_per_block"] = referenceNs / iterations;
        state.counters["ratio"] = referenceNs > 0.0 ? oursNs / referenceNs : 0.0;
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

BENCHMARK (BM_ProcessorByFilterType)
    ->ArgNames ({ "type", "block" })
    ->ArgsProduct ({ { 0, 1, 2, 3, 4, 5 }, { 32, 128, 512 } });
