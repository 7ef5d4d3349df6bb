// The second half of the effect library on stereo noise at 48 kHz in 512-sample blocks: the
// plate reverb beside juce::dsp::Reverb, the compressor, gate and limiter beside JUCE's
// Compressor, NoiseGate and Limiter with matched settings, every other unit alone.
// Counters: ns_per_sample and, with a reference, ratio = ours / JUCE's.
#include "BenchCounters.h"
#include "dsp/fx/FormantBp.h"
#include "dsp/fx/NormBp.h"
#include "dsp/fx/QoBandpass.h"
#include "dsp/fx/QoBiquad.h"
#include "dsp/fx/QoBitCrusher.h"
#include "dsp/fx/QoClip.h"
#include "dsp/fx/QoCompressor.h"
#include "dsp/fx/QoEnvShaper.h"
#include "dsp/fx/QoGate.h"
#include "dsp/fx/QoGrainShifter.h"
#include "dsp/fx/QoGrainShifter2.h"
#include "dsp/fx/QoLimiter.h"
#include "dsp/fx/QoOdDist.h"
#include "dsp/fx/QoPlateReverb.h"
#include "dsp/fx/QoPluckResonator.h"
#include "dsp/fx/QoPulseMod.h"
#include "dsp/fx/QoSinDrive.h"
#include "dsp/fx/QoSrr.h"
#include "dsp/fx/QoVowelFilter.h"
#include "dsp/fx/QoWavefolder.h"

#include <functional>
#include <memory>

namespace
{
// The rate shared by the spec and BenchCounters.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// Two channels of at most 512 samples; prepared and juceReference both use it.
const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, 2 };

using Processor = juce::dsp::ProcessorBase;

// One fixed stereo noise block from seed 1 with samples in [-0.5, 0.5), so every entry and its
// reference get the same input.
struct Noise
{
    Noise()
    {
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (ch, i, random.nextFloat() - 0.5f);
    }

    // Restores the clean noise into the given buffer before each block, because processing
    // overwrites it in place.
    juce::dsp::AudioBlock<float> refill (juce::AudioBuffer<float>& work) const
    {
        work.makeCopyOf (source, true);
        return juce::dsp::AudioBlock<float> (work);
    }

    juce::AudioBuffer<float> source { 2, blockSize };
};

/** A unit prepared with a setting worth timing, plus what its owner calls every block. */
struct Bench
{
    // Shared ownership lets a perBlock lambda capture the same unit by value and keep it alive for
    // as long as the Bench exists.
    std::shared_ptr<Processor> unit;
    // Defaults to doing nothing; run calls it inside the timed section before every block, so any
    // parameter updates it makes count toward the unit's time.
    std::function<void()> perBlock = [] {};
    // Null for units with no JUCE counterpart; run then times the unit alone.
    std::shared_ptr<Processor> reference;
};

/** Runs a filter block that is not a ProcessorBase as one. */
template <typename T>
struct AsProcessor : Processor
{
    // Forwards prepare, process and reset to the wrapped member, so a filter class with those
    // three methods can sit in Bench::unit.
    void prepare (const juce::dsp::ProcessSpec& s) override { block.prepare (s); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { block.process (context); }
    void reset() override { block.reset(); }
    T block;
};

// Creates the unit, prepares it with spec and only then applies the settings, so the settings are
// set on a unit that is already prepared.
template <typename T, typename Setup>
std::shared_ptr<T> prepared (Setup setUp)
{
    auto unit = std::make_shared<T>();
    unit->prepare (spec);
    setUp (*unit);
    return unit;
}

// The reverse order from prepared: the settings go on the wrapped JUCE processor first, then the
// wrapper is prepared with spec.
template <typename T, typename Setup>
std::shared_ptr<Processor> juceReference (Setup setUp)
{
    auto wrapper = std::make_shared<juce::dsp::ProcessorWrapper<T>>();
    setUp (wrapper->processor);
    wrapper->prepare (spec);
    return wrapper;
}

// A benchmark's name and the factory that run calls once per run to build a fresh Bench.
struct Entry
{
    const char* name;
    std::function<Bench()> make;
};

// Entries with only a unit leave perBlock as the no-op and reference null through aggregate
// initialisation.
const Entry entries[] = {
    { "plate-reverb", []
      {
          auto reverb = prepared<QoPlateReverb> ([] (QoPlateReverb& u) { u.setDecay (0.7f); u.setDamp (0.5f); u.setMix (0.5f); u.setPreDelay (0.1f); });
          auto reference = juceReference<juce::dsp::Reverb> ([] (juce::dsp::Reverb& r)
                                                             {
                                                                 juce::dsp::Reverb::Parameters p;
                                                                 // Equal wet and dry levels of 0.5 set beside the
                                                                 // unit's mix of 0.5; width 1 keeps the full stereo
                                                                 // spread.
                                                                 p.roomSize = 0.7f, p.damping = 0.5f, p.wetLevel = 0.5f, p.dryLevel = 0.5f, p.width = 1.0f;
                                                                 r.setParameters (p);
                                                             });
          return Bench { reverb, [] {}, reference };
      } },
    { "compressor", []
      {
          // About -20 dB threshold, ratio 4, 5 ms attack, 100 ms release.
          auto comp = prepared<QoCompressor> ([] (QoCompressor&) {});
          // JUCE's threshold is in dB and its attack and release are in milliseconds.
          auto reference = juceReference<juce::dsp::Compressor<float>> ([] (juce::dsp::Compressor<float>& c) { c.setThreshold (-20.0f); c.setRatio (4.0f); c.setAttack (5.0f); c.setRelease (100.0f); });
          // setParams runs on every block with the same four values and sits inside the timed
          // section, so its cost is part of the unit's time; the setup lambda passed to prepared
          // does nothing.
          return Bench { comp, [comp] { comp->setParams (0.53f, 0.62f, 0.2f, 0.45f); }, reference };
      } },
    { "gate", []
      {
          // -40 dB threshold, 1 ms attack, 100 ms release.
          auto gate = prepared<QoGate> ([] (QoGate&) {});
          // The ratio of 10 is set only on the JUCE gate.
          auto reference = juceReference<juce::dsp::NoiseGate<float>> ([] (juce::dsp::NoiseGate<float>& g) { g.setThreshold (-40.0f); g.setRatio (10.0f); g.setAttack (1.0f); g.setRelease (100.0f); });
          // As with the compressor, the gate's settings are applied per block in the timed section
          // rather than once at setup.
          return Bench { gate, [gate] { gate->setParams (0.3333f, 0.5f, 0.0f, 0.47f); }, reference };
      } },
    { "limiter", []
      {
          // Built directly rather than through prepared, so threshold, attack and release are set
          // before prepare runs.
          auto limiter = std::make_shared<QoLimiter>();
          limiter->setThreshDB (-6.0f);
          limiter->setAtkSec (0.005f);
          limiter->setRelSec (0.05f);
          limiter->prepare (spec);
          // JUCE's limiter release is in milliseconds, so 50 here sits beside the 0.05 s passed to
          // setRelSec.
          auto reference = juceReference<juce::dsp::Limiter<float>> ([] (juce::dsp::Limiter<float>& l) { l.setThreshold (-6.0f); l.setRelease (50.0f); });
          return Bench { limiter, [] {}, reference };
      } },
    { "envelope-shaper", [] { return Bench { prepared<QoEnvShaper> ([] (QoEnvShaper& u) { u.setAtkAndSus (0.8f, 0.3f); }) }; } },
    { "band-pass", [] { return Bench { prepared<AsProcessor<QoBandpass>> ([] (auto& u) { u.block.setCutoffReso (1000.0f, 0.8f); }) }; } },
    { "normalised-band-pass", [] { return Bench { prepared<AsProcessor<NormBp>> ([] (auto& u) { u.block.setCutoffHz (1000.0f); u.block.setQ (3.0f); }) }; } },
    { "formant-band-pass", [] { return Bench { prepared<AsProcessor<FormantBp>> ([] (auto& u) { u.block.setCutoffAndAmp (800.0f, 0.9f); u.block.setGlide (0.01f); }) }; } },
    { "biquad-bell", [] { return Bench { prepared<QoBiquad> ([] (QoBiquad& u) { u.setType (QoBiquad::bell); u.setCutoffHz (1000.0f); u.setQ (2.0f); u.setGain (1.5f); }) }; } },
    { "vowel-filter", [] { return Bench { prepared<QoVowelFilter> ([] (QoVowelFilter& u) { u.setVowel (2, 0, true, { 0, 2, 4 }, 0.3f); u.setMix (1.0f); }) }; } },
    { "pluck-resonator", [] { return Bench { prepared<QoPluckResonator> ([] (QoPluckResonator& u) { u.setMidiNote (45, 0.0f); u.setDacay (0.6f); u.setDampen (0.4f); }) }; } },
    { "clipper-hard", [] { return Bench { prepared<QoClip> ([] (QoClip& u) { u.setMode (QoClip::hard); }) }; } },
    { "clipper-sine", [] { return Bench { prepared<QoClip> ([] (QoClip& u) { u.setMode (QoClip::sine); }) }; } },
    { "overdrive", [] { return Bench { prepared<QoOdDist> ([] (QoOdDist& u) { u.setMode (QoOdDist::overdrive); u.setDrive (0.6f); }) }; } },
    { "distortion", [] { return Bench { prepared<QoOdDist> ([] (QoOdDist& u) { u.setMode (QoOdDist::distortion); u.setDrive (0.6f); }) }; } },
    { "saturation", [] { return Bench { prepared<QoOdDist> ([] (QoOdDist& u) { u.setMode (QoOdDist::saturation); u.setDrive (0.6f); }) }; } },
    { "wavefolder", [] { return Bench { prepared<QoWavefolder> ([] (QoWavefolder& u) { u.setFoldVal (0.6f); }) }; } },
    { "pulse-mod", [] { return Bench { prepared<QoPulseMod> ([] (QoPulseMod& u) { u.setPulseWidth (0.4f); u.setDelay (0.5f); u.setAmp (200.0f); u.setRectifyMode (QoPulseMod::fullWave); }) }; } },
    { "bit-crusher", [] { return Bench { prepared<QoBitCrusher> ([] (QoBitCrusher& u) { u.setQuantizeMode (QoBitCrusher::firstOrder); u.setBitFactor (0.3f); u.setQualityFactor (0.5f); }) }; } },
    { "sample-rate-reducer", [] { return Bench { prepared<QoSrr> ([] (QoSrr& u) { u.setSrFactor (0.5f); }) }; } },
    { "sine-drive", [] { return Bench { prepared<QoSinDrive> ([] (QoSinDrive& u) { u.setDrive (1.0f); }) }; } },
    { "grain-shifter", [] { return Bench { prepared<QoGrainShifter> ([] (QoGrainShifter& u) { u.setTune (7.0f); u.setGrainSize (0.5f); }) }; } },
    { "grain-shifter-2", [] { return Bench { prepared<QoGrainShifter2> ([] (QoGrainShifter2& u) { u.setTune (7.0f); u.setGrainSize (0.5f); u.setPtchRnd (0.3f); }) }; } },
};

// Builds the entry's Bench afresh, then times each block through the unit and, when one exists,
// through the JUCE reference, and reports the counters after the loop.
void run (benchmark::State& state, const Entry& entry)
{
    const Noise noise;
    juce::AudioBuffer<float> work (2, blockSize), referenceWork (2, blockSize);
    auto bench = entry.make();
    BenchCounters counters (sampleRate, blockSize);
    for (auto _ : state)
    {
        auto block = noise.refill (work);
        // perBlock and process are timed together, so the entries that change parameters per block
        // pay for it here.
        counters.timeOurs ([&] { bench.perBlock(); bench.unit->process (juce::dsp::ProcessContextReplacing<float> (block)); });
        benchmark::DoNotOptimize (work.getReadPointer (0));
        if (bench.reference != nullptr)
        {
            // The reference refills its own buffer, so it is fed the clean noise rather than the
            // unit's output.
            auto referenceBlock = noise.refill (referenceWork);
            counters.timeReference ([&] { bench.reference->process (juce::dsp::ProcessContextReplacing<float> (referenceBlock)); });
            benchmark::DoNotOptimize (referenceWork.getReadPointer (0));
        }
    }
    counters.report (state);
}

// Registers one "FxUnitII/" benchmark per table entry at static initialisation; capturing &entry
// refers to an element of the namespace-scope array, which outlives every run.
const bool registered = []
{
    for (const auto& entry : entries)
        benchmark::RegisterBenchmark ((std::string ("FxUnitII/") + entry.name).c_str(), [&entry] (benchmark::State& state) { run (state, entry); });
    return true;
}();
} // namespace
