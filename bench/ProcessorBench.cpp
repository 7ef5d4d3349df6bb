// The whole processor per filter type, at 48 kHz stereo in blocks of 32, 128 and 512
// samples, timed side by side with a reference chain of JUCE's own classes doing the
// comparable work: 2x oversampling, a state-variable filter and tanh for the SVF; three
// TPT band-passes for the 3BP; 2x oversampling and two ladders in series for the Dual;
// Linkwitz-Riley filters for the crossover; twelve TPT band-passes for the formant;
// five delay-line loops for the resonator. "ratio" is ours / JUCE's.
#include "BenchCounters.h"
#include "BenchProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 512;

/** The reference: what JUCE's classes cost for the comparable work of each filter type. */
class ReferenceChain
{
public:
    ReferenceChain (int filterType, int blockSize)
        : type (filterType),
          oversampling (2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, true),
          scratch (2, blockSize),
          sum (2, blockSize)
    {
        const juce::dsp::ProcessSpec spec { 2.0 * sampleRate, (juce::uint32) (2 * blockSize), 2 };
        const juce::dsp::ProcessSpec hostSpec { sampleRate, (juce::uint32) blockSize, 2 };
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

        for (size_t k = 0; k < bandPasses.size(); ++k)
        {
            bandPasses[k].prepare (hostSpec);
            bandPasses[k].setType (juce::dsp::StateVariableTPTFilterType::bandpass);
            bandPasses[k].setCutoffFrequency (300.0f + 250.0f * (float) k);
            bandPasses[k].setResonance (6.0f);
        }

        for (auto* splitter : { &lowSplit, &highSplit, &lowAllpass })
            splitter->prepare (hostSpec);
        lowSplit.setCutoffFrequency (335.0f);
        highSplit.setCutoffFrequency (2240.0f);
        lowAllpass.setCutoffFrequency (2240.0f);

        for (size_t k = 0; k < strings.size(); ++k)
        {
            strings[k].prepare (hostSpec);
            strings[k].setMaximumDelayInSamples (juce::roundToInt (1.5 * sampleRate));
            strings[k].setDelay ((float) (sampleRate / (130.8 * (1.0 + 0.25 * (double) k))) - 1.0f);
        }
    }

    void process (juce::dsp::AudioBlock<float> block)
    {
        switch (type)
        {
            case 0:
            case 2: processOversampled (block); break;
            case 1: processBandPasses (block, 3); break;   // the 3BP's three band-passes
            case 3: processCrossover (block); break;
            case 4: processBandPasses (block, 12); break;  // four vowel filters of three bands
            case 5: processDelayLoops (block); break;
            default: break;
        }
    }

private:
    /** The SVF as a TPT filter and tanh, or the Dual's two ladders, at twice the rate. */
    void processOversampled (juce::dsp::AudioBlock<float> block)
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

    /** TPT band-passes in parallel on copies of the input, summed. */
    void processBandPasses (juce::dsp::AudioBlock<float> block, size_t count)
    {
        auto total = juce::dsp::AudioBlock<float> (sum).getSubBlock (0, block.getNumSamples());
        auto copy = juce::dsp::AudioBlock<float> (scratch).getSubBlock (0, block.getNumSamples());
        total.clear();
        for (size_t k = 0; k < count; ++k)
        {
            copy.copyFrom (block);
            bandPasses[k].process (juce::dsp::ProcessContextReplacing<float> (copy));
            total.addProductOf (copy, 0.25f);
        }
        block.copyFrom (total);
    }

    /** Three Linkwitz-Riley filters split three bands (the low one through the all-pass) and sum them. */
    void processCrossover (juce::dsp::AudioBlock<float> block)
    {
        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        {
            auto* samples = block.getChannelPointer (ch);
            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                float low, high, mid, lowLow, lowHigh;
                lowSplit.processSample ((int) ch, samples[i], low, high);
                highSplit.processSample ((int) ch, high, mid, high);
                lowAllpass.processSample ((int) ch, low, lowLow, lowHigh);
                samples[i] = (lowLow + lowHigh) + mid + high;
            }
        }
    }

    /** Five delay-line feedback loops, one per string, fed the input and summed. */
    void processDelayLoops (juce::dsp::AudioBlock<float> block)
    {
        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        {
            auto* samples = block.getChannelPointer (ch);
            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                float out = 0.0f;
                for (size_t k = 0; k < strings.size(); ++k)
                {
                    const auto y = strings[k].popSample ((int) ch);
                    strings[k].pushSample ((int) ch, samples[i] + 0.99f * y);
                    out += y;
                }
                samples[i] = 0.12f * out;
            }
        }
    }

    int type;
    juce::dsp::Oversampling<float> oversampling;
    juce::dsp::StateVariableTPTFilter<float> svf;
    std::array<juce::dsp::LadderFilter<float>, 2> ladders;
    std::array<juce::dsp::StateVariableTPTFilter<float>, 12> bandPasses;
    juce::dsp::LinkwitzRileyFilter<float> lowSplit, highSplit, lowAllpass;
    std::array<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>, 5> strings;
    juce::AudioBuffer<float> scratch, sum;
};

void BM_ProcessorByFilterType (benchmark::State& state)
{
    const auto filterType = (int) state.range (0);
    const auto blockSize = (int) state.range (1);

    BenchProcessor ours (filterType, sampleRate, maxBlock);
    auto& processor = ours.processor;
    ReferenceChain reference (filterType, blockSize);

    const auto source = makeNoise (3, blockSize);
    juce::AudioBuffer<float> work (3, blockSize);
    juce::MidiBuffer midi;

    BenchCounters counters (sampleRate, blockSize);
    for (auto _ : state)
    {
        work.makeCopyOf (source, true);
        counters.timeOurs ([&] { processor.processBlock (work, midi); });
        benchmark::DoNotOptimize (work.getReadPointer (0));

        work.makeCopyOf (source, true);
        counters.timeReference ([&] { reference.process (juce::dsp::AudioBlock<float> (work).getSubsetChannelBlock (0, 2)); });
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
    counters.report (state);
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

BENCHMARK (BM_ProcessorByFilterType)
    ->ArgNames ({ "type", "block" })
    ->ArgsProduct ({ { 0, 1, 2, 3, 4, 5 }, { 32, 128, 512 } });

namespace
{
// The default SVF processor with "Filter Power" off, timed beside the same processor with
// it on in every iteration. "ratio" is off / on; the off side is measured once its fade
// to the unprocessed copy has finished.
void BM_PowerOffOverPowerOn (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    BenchProcessor on (0, sampleRate, maxBlock), off (0, sampleRate, maxBlock);
    setParameter (off.processor, "A0_a0", 0.0f);

    const auto source = makeNoise (3, blockSize);
    juce::AudioBuffer<float> work (3, blockSize);
    juce::MidiBuffer midi;
    for (int i = 0; i < juce::roundToInt (0.2 * sampleRate) / blockSize; ++i)
    {
        work.makeCopyOf (source, true);
        off.processor.processBlock (work, midi);
    }

    BenchCounters counters (sampleRate, blockSize);
    for (auto _ : state)
    {
        work.makeCopyOf (source, true);
        counters.timeOurs ([&] { off.processor.processBlock (work, midi); });
        benchmark::DoNotOptimize (work.getReadPointer (0));
        work.makeCopyOf (source, true);
        counters.timeReference ([&] { on.processor.processBlock (work, midi); });
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }
    counters.report (state);
}
} // namespace

BENCHMARK (BM_PowerOffOverPowerOn)->ArgName ("block")->Arg (32)->Arg (128)->Arg (512);
