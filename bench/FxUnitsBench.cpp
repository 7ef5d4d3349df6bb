// Every effect unit beside the JUCE effect it resembles, on stereo noise at 48 kHz in
// 512-sample blocks: the chorus family beside juce::dsp::Chorus, the phasers beside
// juce::dsp::Phaser (matched rate, depth, feedback, centre, mix and six stages), the other
// units alone. Counters: ns_per_sample and, with a reference, ratio = ours / JUCE's.
#include "BenchCounters.h"
#include "support/FxUnitCatalogue.h"

#include <cstring>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, 2 };

struct Noise
{
    Noise()
    {
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (ch, i, random.nextFloat() - 0.5f);
    }

    juce::dsp::AudioBlock<float> refill (juce::AudioBuffer<float>& work) const
    {
        work.makeCopyOf (source, true);
        return juce::dsp::AudioBlock<float> (work);
    }

    juce::AudioBuffer<float> source { 2, blockSize };
};

enum class Reference { none, chorus, phaser };

std::unique_ptr<juce::dsp::ProcessorBase> makeReference (Reference kind)
{
    if (kind == Reference::chorus)
    {
        auto chorus = std::make_unique<juce::dsp::ProcessorWrapper<juce::dsp::Chorus<float>>>();
        chorus->processor.setRate (0.8f);
        chorus->processor.setDepth (0.6f);
        chorus->processor.setCentreDelay (7.0f);
        chorus->processor.setFeedback (0.3f);
        chorus->processor.setMix (0.5f);
        return chorus;
    }
    if (kind == Reference::phaser)
    {
        auto phaser = std::make_unique<juce::dsp::ProcessorWrapper<juce::dsp::Phaser<float>>>();
        phaser->processor.setRate (0.4f);
        phaser->processor.setDepth (0.8f);
        phaser->processor.setCentreFrequency (1000.0f);
        phaser->processor.setFeedback (0.5f);
        phaser->processor.setMix (0.5f);
        return phaser;
    }
    return {};
}

Reference referenceFor (const char* name)
{
    for (const auto* chorusLike : { "chorus", "vibrato", "flanger", "tri-chorus", "ensemble-chorus" })
        if (std::strcmp (name, chorusLike) == 0)
            return Reference::chorus;
    for (const auto* phaserLike : { "phaser", "phaser-x" })
        if (std::strcmp (name, phaserLike) == 0)
            return Reference::phaser;
    return Reference::none;
}

void runUnit (benchmark::State& state, const FxUnitEntry& entry)
{
    const Noise noise;
    juce::AudioBuffer<float> work (2, blockSize), referenceWork (2, blockSize);
    auto unit = entry.make();
    fxcatalogue::prepare (entry, *unit, spec);
    auto reference = makeReference (referenceFor (entry.name));
    if (reference != nullptr)
        reference->prepare (spec);

    BenchCounters counters (sampleRate, blockSize);
    for (auto _ : state)
    {
        auto block = noise.refill (work);
        counters.timeOurs ([&] { unit->process (juce::dsp::ProcessContextReplacing<float> (block)); });
        benchmark::DoNotOptimize (work.getReadPointer (0));
        if (reference != nullptr)
        {
            auto referenceBlock = noise.refill (referenceWork);
            counters.timeReference ([&] { reference->process (juce::dsp::ProcessContextReplacing<float> (referenceBlock)); });
            benchmark::DoNotOptimize (referenceWork.getReadPointer (0));
        }
    }
    counters.report (state);
}

const bool registered = []
{
    for (const auto& entry : fxcatalogue::units())
        benchmark::RegisterBenchmark ((std::string ("FxUnit/") + entry.name).c_str(), [entry] (benchmark::State& state) { runUnit (state, entry); });
    return true;
}();
} // namespace
