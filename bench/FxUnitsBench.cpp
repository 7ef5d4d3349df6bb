// Every effect unit beside the JUCE effect it resembles, on stereo noise at 48 kHz in
// 512-sample blocks: the chorus family beside juce::dsp::Chorus, the phasers beside
// juce::dsp::Phaser (matched rate, depth, feedback, centre, mix and six stages), the plate
// reverb, compressor, gate and limiter beside juce::dsp::Reverb, Compressor, NoiseGate and
// Limiter (about the same room, threshold, ratio and times), the other units alone. Counters: ns_per_sample and, with a reference, ratio = ours / JUCE's.
#include "BenchCounters.h"
#include "support/FxUnitCatalogue.h"

#include <cstring>

namespace
{
// The rate given to every unit, every reference and BenchCounters, so ns_per_sample and the ratio
// compare like with like.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// Stereo at 48 kHz with at most 512 samples a block; a unit and its reference are both prepared
// with this same spec.
const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, 2 };

// Holds one fixed block of stereo noise built once from seed 1, so every unit and every reference
// is fed the same samples on every iteration.
struct Noise
{
    Noise()
    {
        juce::Random random (1);
        // nextFloat gives [0, 1), so after subtracting 0.5 each sample lies in [-0.5, 0.5).
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (ch, i, random.nextFloat() - 0.5f);
    }

    // Copies the untouched noise into the caller's buffer and returns a block over it; processing
    // replaces samples in place, so without this refill each iteration would feed on the previous
    // iteration's output.
    juce::dsp::AudioBlock<float> refill (juce::AudioBuffer<float>& work) const
    {
        work.makeCopyOf (source, true);
        return juce::dsp::AudioBlock<float> (work);
    }

    juce::AudioBuffer<float> source { 2, blockSize };
};

// The JUCE processor a unit is set beside; none means the unit is timed alone and reports no
// ratio.
enum class Reference { none, chorus, phaser, reverb, compressor, gate, limiter };

// Builds the matching JUCE effect behind a ProcessorBase wrapper with settings near the unit's
// own; prepare is left to runUnit, which calls it only when the pointer is non-null.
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
    if (kind == Reference::reverb)
    {
        auto reverb = std::make_unique<juce::dsp::ProcessorWrapper<juce::dsp::Reverb>>();
        juce::dsp::Reverb::Parameters p;
        // The comma operator chains the assignments; the wet and dry levels of 0.4 and 0.6 sum to
        // 1.
        p.roomSize = 0.7f, p.damping = 0.5f, p.wetLevel = 0.4f, p.dryLevel = 0.6f, p.width = 1.0f;
        reverb->processor.setParameters (p);
        return reverb;
    }
    if (kind == Reference::compressor)
    {
        auto comp = std::make_unique<juce::dsp::ProcessorWrapper<juce::dsp::Compressor<float>>>();
        comp->processor.setThreshold (-20.0f);
        comp->processor.setRatio (4.0f);
        comp->processor.setAttack (5.0f);
        comp->processor.setRelease (100.0f);
        return comp;
    }
    if (kind == Reference::gate)
    {
        auto gate = std::make_unique<juce::dsp::ProcessorWrapper<juce::dsp::NoiseGate<float>>>();
        gate->processor.setThreshold (-40.0f);
        gate->processor.setRatio (10.0f);
        gate->processor.setAttack (1.0f);
        gate->processor.setRelease (100.0f);
        return gate;
    }
    if (kind == Reference::limiter)
    {
        auto limiter = std::make_unique<juce::dsp::ProcessorWrapper<juce::dsp::Limiter<float>>>();
        limiter->processor.setThreshold (-6.0f);
        limiter->processor.setRelease (50.0f);
        return limiter;
    }
    // Reference::none and any other value give an empty pointer, so runUnit skips the reference
    // branch.
    return {};
}

// Maps a catalogue name to its reference by exact strcmp match, so "tri-chorus" gives chorus while
// a name such as "Chorus" or an unlisted unit gives none.
Reference referenceFor (const char* name)
{
    for (const auto* chorusLike : { "chorus", "vibrato", "flanger", "tri-chorus", "ensemble-chorus" })
        if (std::strcmp (name, chorusLike) == 0)
            return Reference::chorus;
    for (const auto* phaserLike : { "phaser", "phaser-x" })
        if (std::strcmp (name, phaserLike) == 0)
            return Reference::phaser;
    const std::pair<const char*, Reference> dynamics[] = { { "plate-reverb", Reference::reverb }, { "compressor", Reference::compressor },
                                                           { "gate", Reference::gate }, { "limiter", Reference::limiter } };
    for (const auto& [unitName, kind] : dynamics)
        if (std::strcmp (name, unitName) == 0)
            return kind;
    return Reference::none;
}

// Builds and prepares the unit and its optional reference once, then in each iteration times one
// block through each with BenchCounters and reports the totals after the loop.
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
        // Each side takes a fresh copy of the noise, so the reference never processes the unit's
        // output.
        auto block = noise.refill (work);
        counters.timeOurs ([&] { unit->process (juce::dsp::ProcessContextReplacing<float> (block)); });
        // Keeps the processed samples observable, so the timed processing cannot be discarded as
        // unused.
        benchmark::DoNotOptimize (work.getReadPointer (0));
        if (reference != nullptr)
        {
            // A separate buffer lets the reference have its own fresh copy of the input.
            auto referenceBlock = noise.refill (referenceWork);
            counters.timeReference ([&] { reference->process (juce::dsp::ProcessContextReplacing<float> (referenceBlock)); });
            benchmark::DoNotOptimize (referenceWork.getReadPointer (0));
        }
    }
    counters.report (state);
}

// Runs during static initialisation and registers one benchmark per catalogue entry, named
// "FxUnit/" plus the entry's name; the entry is captured by value, so each registered lambda holds
// its own copy.
const bool registered = []
{
    for (const auto& entry : fxcatalogue::units())
        benchmark::RegisterBenchmark ((std::string ("FxUnit/") + entry.name).c_str(), [entry] (benchmark::State& state) { runUnit (state, entry); });
    return true;
}();
} // namespace
