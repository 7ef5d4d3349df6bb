// What every effect unit of the library promises, whatever it does to the sound: a bypassed
// block comes back untouched, silence stays exactly silent, loud noise stays finite at every
// host rate with every setter at either end, mono and stereo blocks both work, and the
// per-block work allocates nothing.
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
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Every block in these tests has this many samples, and specAt gives each unit the same figure as
// its maximum.
constexpr int blockSize = 256;

/** A unit behind one interface: `set (e)` puts every setter at one end of its range
    (e = 0 or 1), `setMix` is present for units with a dry/wet mix. */
struct Unit
{
    // Shared, so the setter lambdas that capture it keep the processor alive as long as the Unit.
    std::shared_ptr<juce::dsp::ProcessorBase> processor;
    std::function<void (float)> set;
    // Empty for units without a mix; the tests check it before calling.
    std::function<void (float)> setMix;
};

/** Runs a block-processing class that is not a ProcessorBase as one. */
template <typename T>
struct AsProcessor : juce::dsp::ProcessorBase
{
    // Each override forwards to the wrapped unit, and the table's setters reach that unit through
    // the member.
    void prepare (const juce::dsp::ProcessSpec& spec) override { unit.prepare (spec); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { unit.process (context); }
    void reset() override { unit.reset(); }
    T unit;
};

template <typename T>
std::shared_ptr<T> make() { return std::make_shared<T>(); }

// name labels failures. create builds a fresh, unprepared unit on every call, so no test inherits
// another's state.
struct Row
{
    const char* name;
    std::function<Unit()> create;
};

// Integer modes come from casting e times a count, so the two ends give only the first and last
// values: (int) (0 * 2) is 0 and (int) (1 * 2) is 2. QoOdDistMid and QoBitCrusher2nd pin mode 1 to
// reach the middle mode. Some ends go past the usual span, such as a 30000 Hz cutoff (above
// Nyquist at 48 kHz and below), a drive of -1 or a dampen of -0.5.
const Row rows[] = {
    { "QoBandpass", [] { auto p = make<AsProcessor<QoBandpass>>(); return Unit { p, [p] (float e) { p->unit.setCutoffReso (e * 30000.0f, e * 2.0f); } }; } },
    { "NormBp", [] { auto p = make<AsProcessor<NormBp>>(); return Unit { p, [p] (float e) { p->unit.setCutoffHz (e * 30000.0f), p->unit.setQ (e * 50.0f); } }; } },
    { "FormantBp", [] { auto p = make<AsProcessor<FormantBp>>(); return Unit { p, [p] (float e) { p->unit.setCutoffAndAmp (e * 30000.0f, e), p->unit.setSmoothedCutoff (e * 30000.0f); } }; } },
    { "QoBiquad", [] { auto p = make<QoBiquad>(); return Unit { p, [p] (float e) { p->setType ((int) (e * 6.0f)), p->setCutoffHz (e * 30000.0f), p->setQ (e * 20.0f), p->setGain (e * 4.0f); } }; } },
    { "QoVowelFilter", [] { auto p = make<QoVowelFilter>(); return Unit { p, [p] (float e) { p->setVowel ((int) (e * 4.0f), (int) (e * 2.0f), e > 0.5f, { 0, 2, 4 }, e), p->setSmooth (e); }, [p] (float m) { p->setMix (m); } }; } },
    { "QoPluckResonator", [] { auto p = make<QoPluckResonator>(); return Unit { p, [p] (float e) { p->setMidiNote ((int) (e * 127.0f), e), p->setDacay (e * 2.0f), p->setDampen (e * 2.0f - 0.5f); } }; } },
    { "QoClip", [] { auto p = make<QoClip>(); return Unit { p, [p] (float e) { p->setMode ((int) (e * 3.0f)); } }; } },
    { "QoOdDist", [] { auto p = make<QoOdDist>(); return Unit { p, [p] (float e) { p->setMode ((int) (e * 2.0f)), p->setDrive (e * 3.0f - 1.0f); } }; } },
    { "QoOdDistMid", [] { auto p = make<QoOdDist>(); return Unit { p, [p] (float e) { p->setMode (1), p->setDrive (e); } }; } },
    { "QoWavefolder", [] { auto p = make<QoWavefolder>(); return Unit { p, [p] (float e) { p->setFoldVal (e * 3.0f - 1.0f); } }; } },
    { "QoPulseMod", [] { auto p = make<QoPulseMod>(); return Unit { p, [p] (float e) { p->setPulseWidth (e), p->setDelay (e), p->setAmp (e * 1000.0f), p->setRectifyMode ((int) (e * 2.0f)); } }; } },
    { "QoBitCrusher", [] { auto p = make<QoBitCrusher>(); return Unit { p, [p] (float e) { p->setQuantizeMode ((int) (e * 2.0f)), p->setBitFactor (e), p->setQualityFactor (e); } }; } },
    { "QoBitCrusher2nd", [] { auto p = make<QoBitCrusher>(); return Unit { p, [p] (float e) { p->setQuantizeMode (1), p->setBitFactor (e), p->setQualityFactor (e); } }; } },
    { "QoSrr", [] { auto p = make<QoSrr>(); return Unit { p, [p] (float e) { p->setSrFactor (e); } }; } },
    { "QoSinDrive", [] { auto p = make<QoSinDrive>(); return Unit { p, [p] (float e) { p->setDrive (e * 20.0f - 9.0f); } }; } },
    { "QoGrainShifter", [] { auto p = make<QoGrainShifter>(); return Unit { p, [p] (float e) { p->setTune (e * 48.0f - 24.0f), p->setGrainSize (e); } }; } },
    { "QoGrainShifter2", [] { auto p = make<QoGrainShifter2>(); return Unit { p, [p] (float e) { p->setTune (e * 48.0f - 24.0f), p->setGrainSize (e), p->setPtchRnd (e); } }; } },
    { "QoPlateReverb", [] { auto p = make<QoPlateReverb>(); return Unit { p, [p] (float e) { p->setPreDelay (e), p->setDecay (e * 2.0f), p->setDamp (e), p->setModRateDep (e * 50.0f, e * 10.0f); }, [p] (float m) { p->setMix (m); } }; } },
    { "QoCompressor", [] { auto p = make<QoCompressor>(); return Unit { p, [p] (float e) { p->setParams (1.0f - e, e, e, e); } }; } },
    { "QoGate", [] { auto p = make<QoGate>(); return Unit { p, [p] (float e) { p->setParams (e, e, e, e); } }; } },
    { "QoEnvShaper", [] { auto p = make<QoEnvShaper>(); return Unit { p, [p] (float e) { p->setAtkAndSus (e, e); } }; } },
    { "QoLimiter", [] { auto p = make<QoLimiter>(); return Unit { p, [p] (float e) { p->setThreshDB (-120.0f * e), p->setAtkSec (e * 0.1f), p->setRelSec (e); } }; } },
};

// Uniform noise between -level and level from a seeded generator, so the same seed always gives
// the same block.
juce::AudioBuffer<float> noise (int channels, int samples, float level, int seed)
{
    juce::AudioBuffer<float> b (channels, samples);
    juce::Random random (seed);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, level * (2.0f * random.nextFloat() - 1.0f));
    return b;
}

// Processes the whole buffer as one block in place. The bypass flag is only set on the context;
// whether anything is skipped is up to the unit.
void run (juce::dsp::ProcessorBase& p, juce::AudioBuffer<float>& b, bool bypassed = false)
{
    juce::dsp::AudioBlock<float> block (b);
    juce::dsp::ProcessContextReplacing<float> context (block);
    context.isBypassed = bypassed;
    p.process (context);
}

// Returns false as soon as any sample of any channel is NaN or infinite.
bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return false;
    return true;
}

// Builds a spec at the given rate with the shared block size, stereo unless told otherwise.
juce::dsp::ProcessSpec specAt (double rate, int channels = 2) { return { rate, (juce::uint32) blockSize, (juce::uint32) channels }; }
} // namespace

// Setters go to their top end before prepare. A stereo noise block at 0.8 is then processed
// bypassed and must come back bit for bit.
TEST (FxUnitContractII, bypassLeavesTheBlockUntouched)
{
    for (const auto& row : rows)
    {
        auto unit = row.create();
        unit.set (1.0f);
        unit.processor->prepare (specAt (48000.0));
        const auto input = noise (2, blockSize, 0.8f, 3);
        auto work = input;
        run (*unit.processor, work, true);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (work.getSample (c, i), input.getSample (c, i)) << row.name;
    }
}

// Each end gets a fresh unit, prepared at 44.1 kHz and reset, then eight cleared blocks. Every
// block must peak at exactly zero in both channels, not merely near it.
TEST (FxUnitContractII, silenceGivesExactSilence)
{
    for (const auto& row : rows)
        for (auto end : { 0.0f, 1.0f })
        {
            auto unit = row.create();
            unit.set (end);
            unit.processor->prepare (specAt (44100.0));
            unit.processor->reset();
            juce::AudioBuffer<float> work (2, blockSize);
            for (int b = 0; b < 8; ++b)
            {
                work.clear();
                run (*unit.processor, work);
                for (int c = 0; c < 2; ++c)
                    ASSERT_EQ (work.getMagnitude (c, 0, blockSize), 0.0f) << row.name << " end " << end << " block " << b;
            }
        }
}

// Here prepare comes before the setters, the reverse of the bypass test. Each row runs at five
// rates from 16 to 192 kHz and at both ends, through twelve blocks of noise at level 4, four times
// full scale, with a new seed per block.
TEST (FxUnitContractII, loudNoiseStaysFiniteAtEveryRateWithSettersAtBothEnds)
{
    for (const auto& row : rows)
        for (auto rate : { 16000.0, 22050.0, 44100.0, 96000.0, 192000.0 })
            for (auto end : { 0.0f, 1.0f })
            {
                auto unit = row.create();
                unit.processor->prepare (specAt (rate));
                unit.set (end);
                for (int b = 0; b < 12; ++b)
                {
                    auto work = noise (2, blockSize, 4.0f, b);
                    run (*unit.processor, work);
                    ASSERT_TRUE (allFinite (work)) << row.name << " at " << rate << " Hz, end " << end;
                }
            }
}

// All four pairings of prepared and processed channel counts are run, including stereo blocks on a
// unit prepared for mono. Each pairing gets setters at mid-range and four noise blocks.
TEST (FxUnitContractII, monoAndStereoBlocks)
{
    for (const auto& row : rows)
    {
        // Prepared mono, then stereo blocks, then mono blocks on a stereo preparation.
        for (auto preparedChannels : { 1, 2 })
            for (auto blockChannels : { 1, 2 })
            {
                auto unit = row.create();
                unit.processor->prepare (specAt (48000.0, preparedChannels));
                unit.set (0.5f);
                for (int b = 0; b < 4; ++b)
                {
                    auto work = noise (blockChannels, blockSize, 0.5f, b);
                    run (*unit.processor, work);
                    ASSERT_TRUE (allFinite (work)) << row.name << " prepared " << preparedChannels << ", block " << blockChannels;
                }
            }
    }
}

// Only two rows have setMix: the vowel filter and the plate reverb. Setters at 0.7 and mix 0 are
// set before prepare, and four noise blocks must pass unchanged to the bit.
TEST (FxUnitContractII, mixZeroReturnsTheInput)
{
    for (const auto& row : rows)
    {
        auto unit = row.create();
        if (! unit.setMix)
            continue;
        unit.set (0.7f);
        unit.setMix (0.0f);
        unit.processor->prepare (specAt (48000.0));
        for (int b = 0; b < 4; ++b)
        {
            const auto input = noise (2, blockSize, 0.5f, b);
            auto work = input;
            run (*unit.processor, work);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_EQ (work.getSample (c, i), input.getSample (c, i)) << row.name;
        }
    }
}

#if ! defined (__SANITIZE_ADDRESS__)
// Compiled only without AddressSanitizer. The counter starts after prepare and after the noise
// buffer exists, so only the six blocks are counted. Setters flip between ends each block, the mix
// (where present) steps from 0 to 0.5, and the same buffer carries each block's output into the
// next.
TEST (FxUnitContractII, perBlockWorkAllocatesNothing)
{
    for (const auto& row : rows)
    {
        auto unit = row.create();
        unit.processor->prepare (specAt (48000.0));
        auto work = noise (2, blockSize, 0.5f, 1);
        ScopedAllocationCounter counter;
        for (int b = 0; b < 6; ++b)
        {
            unit.set ((float) (b % 2));
            if (unit.setMix)
                unit.setMix (0.1f * (float) b);
            run (*unit.processor, work);
        }
        EXPECT_EQ (counter.count(), 0u) << row.name;
    }
}
#endif
