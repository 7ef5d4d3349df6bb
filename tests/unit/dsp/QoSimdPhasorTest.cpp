#include "dsp/QoRampKernel.h"
#include "dsp/QoSimdPhasor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float inc48k = 1.0f / 48000.0f;

struct PhaseBuffer
{
    explicit PhaseBuffer (int n = 512) : buffer (1, n) { buffer.clear(); }
    float operator[] (int i) const { return buffer.getSample (0, i); }
    juce::AudioBuffer<float> buffer;
    juce::dsp::AudioBlock<float> block { buffer };
};

// An unprepared phasor has no glide: the increment is hz / 48000 at once.
QoSimdPhasor steadyPhasor (float increment, float startPhase)
{
    QoSimdPhasor phasor;
    phasor.setFrequency (increment * 48000.0f);
    phasor.phase = startPhase;
    return phasor;
}

TEST (QoSimdPhasor, emptyBlockChangesNothing)
{
    auto phasor = steadyPhasor (0.01f, 0.3f);
    PhaseBuffer out (8);
    phasor.process (out.block, 0);
    EXPECT_EQ (phasor.phase, 0.3f);
    EXPECT_EQ (out.buffer.getMagnitude (0, 0, 8), 0.0f);
}

TEST (QoSimdPhasor, aFreeRunningRateIsTheRateItSaysWhateverTheHostRateAndBlocks)
{
    // Seconds of free running, then the phase must be where rate x time puts it.
    struct Case
    {
        double sampleRate;
        float hz;
        int blockSize, numSamples;
        float offset;
    };
    const Case cases[] {
        { 192000.0, 0.01f, 512, 1920000, 0.0f }, // 10 s: 0.1 cycles
        { 48000.0, 3.0f, 7, 95000, 0.0f },       // about 2 s in 7-sample blocks
        { 48000.0, 0.37f, 3, 48000, 0.25f },     // single samples only, with an offset
        { 16000.0, 19.3f, 333, 64000, 0.5f },
    };
    for (const auto& c : cases)
    {
        QoSimdPhasor phasor;
        phasor.prepare ({ c.sampleRate, 512, 1 });
        phasor.setFrequency (c.hz);
        phasor.setPhaseOffset (c.offset);
        phasor.reset(); // no glide: the rate holds from the first sample
        PhaseBuffer out (512);
        for (int done = 0; done < c.numSamples; done += c.blockSize)
            phasor.process (out.block, juce::jmin (c.blockSize, c.numSamples - done));

        const auto cycles = (double) c.hz * (double) c.numSamples / c.sampleRate;
        const auto expected = cycles - std::floor (cycles);
        EXPECT_NEAR (phasor.phase, expected, 2.0e-5) << c.hz << " Hz at " << c.sampleRate << ", blocks of " << c.blockSize;
        const auto lastBlock = (c.numSamples - 1) % c.blockSize;
        const auto shown = std::fmod (expected + (double) c.offset, 1.0);
        EXPECT_NEAR (out[lastBlock], shown, 2.0e-5) << c.hz << " Hz at " << c.sampleRate << ", the last output";
    }
}

TEST (QoSimdPhasor, glidesToANewRateThenRunsVectorised)
{
    QoSimdPhasor phasor;
    phasor.prepare ({ 48000.0, 512, 1 });
    phasor.setFrequency (1.0f);
    EXPECT_FLOAT_EQ (phasor.getTargetIncrement(), inc48k);
    EXPECT_TRUE (phasor.isGliding());

    // 240 samples of linearly rising increment from 0: the phase is inc * 241 / 2
    PhaseBuffer out;
    phasor.process (out.block, 240);
    EXPECT_FALSE (phasor.isGliding());
    EXPECT_NEAR (phasor.phase, inc48k * 241.0f / 2.0f, 1.0e-6f);
    for (int i = 1; i < 240; ++i)
        ASSERT_GT (out[i], out[i - 1]) << i;

    const auto start = phasor.phase;
    phasor.process (out.block, 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR (out[i], start + (float) (i + 1) * inc48k, 1.0e-6f) << i;
    EXPECT_FLOAT_EQ (phasor.stepVector[0], inc48k);
}

// A glide computed block-wise must trace the sample-by-sample glide: the increment grows
// by one step a sample and takes the target on the glide's last sample, across blocks that
// end inside the glide, with and without an offset, and retargeted mid-glide.
TEST (QoSimdPhasor, glideTracesTheSampleBySampleRampAcrossBlocks)
{
    struct Case
    {
        float fromHz, toHz, retargetHz, offset;
        std::vector<int> blocks;
    };
    const Case cases[] {
        { 2.0f, 9.0f, 9.0f, 0.0f, { 7, 32, 1, 100, 3, 200 } },
        { 17.0f, 0.5f, 0.5f, 0.6f, { 32, 32, 32, 32, 32, 32, 32, 32 } },
        { 0.0f, 20.0f, 3.0f, 0.25f, { 239, 2, 5 } }, // ends one sample short, then retargets
        { 5.0f, 6.0f, 6.0f, 0.0f, { 512 } },         // the glide ends inside the block
        { 4.0f, -4.0f, -4.0f, 0.1f, { 32, 96, 32, 32, 64, 32 } }, // turns backwards halfway
    };
    for (const auto& c : cases)
    {
        QoSimdPhasor phasor;
        phasor.prepare ({ 48000.0, 512, 1 });
        phasor.setFrequency (c.fromHz);
        phasor.reset(); // stands at the first rate
        phasor.phase = 0.93;
        phasor.setPhaseOffset (c.offset);
        phasor.setFrequency (c.toHz);

        // the model: increments in float as a glide counts them, the phase in double
        double phase = 0.93;
        float increment = c.fromHz / 48000.0f, target = c.toHz / 48000.0f;
        float step = (target - increment) / 240.0f;
        int left = 240;
        PhaseBuffer out;
        for (size_t b = 0; b < c.blocks.size(); ++b)
        {
            if (b == 2 && c.retargetHz != c.toHz)
            {
                phasor.setFrequency (c.retargetHz);
                target = c.retargetHz / 48000.0f;
                step = (target - increment) / 240.0f;
                left = 240;
            }
            phasor.process (out.block, c.blocks[b]);
            for (int i = 0; i < c.blocks[b]; ++i)
            {
                if (left > 0)
                    increment = --left == 0 ? target : increment + step;
                phase += (double) increment;
                phase -= std::floor (phase);
                const auto shown = std::fmod (phase + (double) c.offset, 1.0);
                ASSERT_NEAR (out[i], shown, 2.0e-6) << c.toHz << " Hz, block " << b << ", sample " << i;
            }
            ASSERT_NEAR (phasor.phase, phase, 1.0e-6) << c.toHz << " Hz, block " << b;
            ASSERT_EQ (phasor.isGliding(), left > 0) << c.toHz << " Hz, block " << b;
        }
    }
}

// Moving on without output must leave the phasor exactly where processing would.
TEST (QoSimdPhasor, advanceEndsWhereProcessEnds)
{
    QoSimdPhasor processed;
    processed.prepare ({ 44100.0, 512, 1 });
    processed.setPhaseOffset (0.3f);
    auto advanced = processed;
    PhaseBuffer out;
    const int blocks[] = { 32, 7, 250, 1, 512, 3 };
    const float rates[] = { 3.0f, 3.0f, 0.2f, 0.2f, 19.0f, 19.0f };
    for (size_t b = 0; b < std::size (blocks); ++b)
    {
        for (auto* phasor : { &processed, &advanced })
            phasor->setFrequency (rates[b]); // every other block starts a glide
        processed.process (out.block, blocks[b]);
        advanced.advance (blocks[b]);
        ASSERT_EQ (advanced.phase, processed.phase) << "block " << b;
        ASSERT_EQ (advanced.isGliding(), processed.isGliding()) << "block " << b;
        ASSERT_EQ (advanced.stepVector, processed.stepVector) << "block " << b;
    }
}

// A one-shot ramp moved on without output stops where a written one stops, gliding or not.
TEST (QoSimdPhasor, oneShotAdvanceEndsWhereProcessEnds)
{
    QoSimdPhasor processed;
    processed.prepare ({ 48000.0, 512, 1 });
    processed.oneShot = true;
    processed.setFrequency (40.0f);
    auto advanced = processed;
    PhaseBuffer out;
    const int blocks[] = { 32, 300, 7, 512, 512 };
    const float rates[] = { 40.0f, 60.0f, 60.0f, 60.0f, 60.0f };
    for (size_t b = 0; b < std::size (blocks); ++b)
    {
        for (auto* phasor : { &processed, &advanced })
            phasor->setFrequency (rates[b]);
        processed.process (out.block, blocks[b]);
        advanced.advance (blocks[b]);
        ASSERT_EQ (advanced.phase, processed.phase) << "block " << b;
        ASSERT_EQ (advanced.oneShotDone, processed.oneShotDone) << "block " << b;
        ASSERT_EQ (advanced.isGliding(), processed.isGliding()) << "block " << b;
    }
    EXPECT_TRUE (advanced.oneShotDone);
    EXPECT_EQ (advanced.phase, QoSimdPhasor::oneShotCeiling);
}

// The block's last value without writing the block: the same float sums, so a step edge
// read from it lands on the same sample.
TEST (QoSimdPhasor, lastValueIsTheLastValueProcessWritesToTheBit)
{
    struct Case
    {
        float increment;
        double startPhase;
        float offset;
    };
    const Case cases[] {
        { 1.0e-5f, 0.1, 0.0f },         // stays below one
        { 1.0e-5f, 0.9996, 0.0f },      // crosses one late in the block
        { 0.0013f, 0.7, 0.0f },         // wraps within a block of 512
        { 0.0013f, 0.99999994, 0.0f },  // starts a hair below one
        { 3.0e-4f, 0.4, 0.35f },        // with an offset
        { 0.01f, 0.0, 0.9999f },
        { 0.0f, 0.5, 0.0f },            // standing still
    };
    PhaseBuffer out;
    for (const auto& c : cases)
        for (const int n : { 1, 3, 4, 7, 32, 33, 100, 512 })
        {
            auto phasor = steadyPhasor (c.increment, 0.0f);
            phasor.phase = c.startPhase;
            phasor.setPhaseOffset (c.offset);
            const auto last = phasor.lastValueOf (n);
            EXPECT_EQ (phasor.phase, c.startPhase);
            phasor.process (out.block, n);
            ASSERT_EQ (last, out[n - 1]) << c.increment << " from " << c.startPhase << " + " << c.offset << ", " << n << " samples";
        }

    // and anywhere else: random rates up to 20 Hz at 16 kHz, phases, offsets and lengths
    juce::Random random (5);
    for (int trial = 0; trial < 3000; ++trial)
    {
        auto phasor = steadyPhasor (0.00125f * random.nextFloat(), 0.0f);
        phasor.phase = random.nextDouble();
        phasor.setPhaseOffset (trial % 3 == 0 ? random.nextFloat() : 0.0f);
        const int n = 1 + random.nextInt (512);
        const auto last = phasor.lastValueOf (n);
        phasor.process (out.block, n);
        ASSERT_EQ (last, out[n - 1]) << "trial " << trial;
    }
}

TEST (QoSimdPhasor, groupsAndSingleSamplesContinueOneRamp)
{
    struct Case
    {
        int numSamples;
        float increment, startPhase;
    };
    for (const auto& c : { Case { 7, 0.01f, 0.0f }, Case { 7, 0.03f, 0.9f }, Case { 3, 0.2f, 0.7f }, Case { 130, 0.013f, 0.5f } })
    {
        auto phasor = steadyPhasor (c.increment, c.startPhase);
        PhaseBuffer out (c.numSamples);
        phasor.process (out.block, c.numSamples);
        for (int i = 0; i < c.numSamples; ++i)
        {
            const auto expected = std::fmod (c.startPhase + (float) (i + 1) * c.increment, 1.0f);
            EXPECT_NEAR (out[i], expected, 1.0e-5f) << c.numSamples << " samples, sample " << i;
        }
        EXPECT_NEAR (phasor.phase, out[c.numSamples - 1], 1.0e-6f);
        EXPECT_LT (phasor.phase, 1.0f);
    }
}

TEST (QoSimdPhasor, exactOneStaysOneInAGroupButWrapsAlone)
{
    auto grouped = steadyPhasor (0.25f, 0.0f);
    PhaseBuffer out (4);
    grouped.process (out.block, 4);
    EXPECT_EQ (out[3], 1.0f);

    auto single = steadyPhasor (0.25f, 0.75f);
    single.process (out.block, 1);
    EXPECT_EQ (out[0], 0.0f);
}

TEST (QoSimdPhasor, offsetShiftsTheOutputButNotThePhase)
{
    constexpr float inc = 0.001f;
    for (const auto numSamples : { 1, 4 })
    {
        auto phasor = steadyPhasor (inc, 0.9f);
        phasor.setPhaseOffset (0.25f);
        PhaseBuffer out (numSamples);
        phasor.process (out.block, numSamples);
        EXPECT_NEAR (out[0], 0.15f + inc, 1.0e-5f) << numSamples;
        EXPECT_NEAR (phasor.phase, 0.9f + (float) numSamples * inc, 1.0e-5f) << numSamples;
    }
}

TEST (QoSimdPhasor, oneShotHoldsBelowOne)
{
    auto phasor = steadyPhasor (0.01f, 0.0f);
    phasor.oneShot = true;

    PhaseBuffer out (128);
    phasor.process (out.block, 64);
    EXPECT_FALSE (phasor.oneShotDone);
    EXPECT_NEAR (out[63], 0.64f, 1.0e-5f);

    phasor.process (out.block, 128);
    EXPECT_TRUE (phasor.oneShotDone);
    EXPECT_NEAR (out[0], 0.65f, 1.0e-5f);
    EXPECT_EQ (out[127], QoSimdPhasor::oneShotCeiling);
    EXPECT_EQ (phasor.phase, QoSimdPhasor::oneShotCeiling);
    for (int i = 1; i < 128; ++i)
        ASSERT_GE (out[i], out[i - 1]);
}

TEST (QoSimdPhasor, settersLimitTheirValues)
{
    QoSimdPhasor phasor;
    phasor.prepare ({ 44100.0, 512, 1 });
    struct Case
    {
        float offset, stored;
    };
    for (const auto& c : { Case { 1.5f, 0.9999f }, Case { -0.2f, 0.0f }, Case { 0.3f, 0.3f } })
    {
        phasor.setPhaseOffset (c.offset);
        EXPECT_EQ (phasor.getPhaseOffset(), c.stored) << c.offset;
    }

    phasor.setBpm (0.0f);
    EXPECT_EQ (phasor.getBpm(), 10.0f);
    EXPECT_FLOAT_EQ (phasor.getSamplesPerBeat(), 6.0f * 44100.0f);

    phasor.setSyncedState (0.7f);
    EXPECT_TRUE (phasor.synced);
}

TEST (QoSimdPhasor, resetKeepsTargetAndOffset)
{
    QoSimdPhasor phasor;
    phasor.prepare ({ 48000.0, 512, 1 });
    phasor.setFrequency (2.0f);
    phasor.setPhaseOffset (0.5f);
    PhaseBuffer out;
    phasor.process (out.block, 100);
    phasor.reset();

    EXPECT_EQ (phasor.phase, 0.0f);
    EXPECT_FALSE (phasor.isGliding());
    phasor.process (out.block, 4);
    EXPECT_NEAR (out[0], 0.5f + 2.0f * inc48k, 1.0e-6f);
}

// Rates from the slowest to the fastest any source uses, offsets on and off, a
// glide started every few blocks, odd block sizes: every output stays in [0, 1].
TEST (QoSimdPhasor, rampStaysInRangeAtEveryHostRate)
{
    const int blockSizes[] = { 1, 3, 4, 7, 64, 129, 512 };
    juce::Random random (11);
    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto offset : { 0.0f, 0.75f })
        {
            QoSimdPhasor phasor;
            phasor.prepare ({ rate, 512, 1 });
            phasor.setPhaseOffset (offset);
            PhaseBuffer out;
            for (int blockIndex = 0; blockIndex < 400; ++blockIndex)
            {
                if (blockIndex % 5 == 0)
                    phasor.setFrequency (blockIndex % 2 == 0 ? 64.0f * random.nextFloat() : 0.001f);
                const auto n = blockSizes[(size_t) blockIndex % std::size (blockSizes)];
                phasor.process (out.block, n);
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE (out[i] >= 0.0f && out[i] <= 1.0f) << rate << " Hz, block " << blockIndex << ", sample " << i;
                ASSERT_TRUE (phasor.phase >= 0.0f && phasor.phase < 1.0f) << rate << " Hz, block " << blockIndex;
            }
        }
}
} // namespace

// Blocks that never reach one skip the wrap: every block, those that end just below one
// included, must give exactly the wrapping ramp's values.
TEST (QoSimdPhasor, blocksBelowOneGiveTheWrappingRampToTheBit)
{
    constexpr int blockSize = 32;
    for (const auto increment : { 1.0e-6f, 2.1e-5f, 3.7e-4f, 0.0071f, 0.061f })
    {
        auto phasor = steadyPhasor (increment, 0.0f);
        const auto steps = _mm_mul_ps (_mm_set1_ps (phasor.getTargetIncrement()), _mm_setr_ps (1.0f, 2.0f, 3.0f, 4.0f));
        PhaseBuffer out (blockSize);
        alignas (16) float expected[blockSize];
        for (int block = 0; block < 200; ++block)
        {
            qo::ramp::writeWrappedGroups (expected, blockSize / 4, _mm_set1_ps ((float) phasor.phase), steps);
            phasor.process (out.block, blockSize);
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (out[i], expected[i]) << "increment " << increment << ", block " << block << ", sample " << i;
        }
    }
}
