/*
 * Tests how ModulatedParamReader adds the modulation of a MyParam's two source slots to its value,
 * reading one sample from each source's channel of a 56-channel modulation block. The cases fix
 * which sample is read (n - 1, capped at 128 by default or at a given cap such as 35), that
 * sources outside the block, views with no channels and switched-off records add nothing, that
 * depths are shaped by Scurve's calcModDep or by a cubic rate curve, and how the slot sum and the
 * result are limited. A reader kept across blocks, updated with setNumSamples while its view
 * changes, must return exactly what a reader built fresh for each block returns.
 */
#include "engine/ModulatedParamReader.h"

#include <gtest/gtest.h>

namespace
{
/** 56 channels of 512 samples; channel c holds (c + 1) / 100 + sample / 100000. */
struct ModBlock
{
    ModBlock()
    {
        // Each value tells which channel and sample were read, e.g. channel 2 at sample 63 holds
        // 0.03 + 0.00063.
        for (int ch = 0; ch < 56; ++ch)
            for (int i = 0; i < 512; ++i)
                storage.setSample (ch, i, (float) (ch + 1) / 100.0f + (float) i / 100000.0f);
    }

    juce::AudioBuffer<float> storage { 56, 512 };
    juce::dsp::AudioBlock<float> block { storage };
};

// Fields 1 and 3 hold the two slots' source numbers, where source s reads channel s - 1 and 0
// means none; fields 2 and 4 hold their depths.
MyParam<float> param (float value, int src1, float depth1, int src2 = 0, float depth2 = 0.0f)
{
    MyParam<float> p (value);
    p.setField (1, (float) src1);
    p.setField (2, depth1);
    p.setField (3, (float) src2);
    p.setField (4, depth2);
    return p;
}
} // namespace

TEST (ModulatedParamReader, readsOneCheckedSampleOfEachSourceChannel)
{
    ModBlock mod;
    juce::SharedResourcePointer<Scurve> curves;
    struct Case { int numSamples; int src; float expectedSample; };
    // With 64 samples, source 3 reads channel 2 at sample 63; a 512-sample block is capped and
    // reads sample 128.
    const Case cases[] {
        { 64, 3, 0.03f + 63e-5f },   // sample n - 1 of channel src - 1
        { 512, 3, 0.03f + 128e-5f }, // at most sample 128
        { 1, 1, 0.01f },
        { 0, 1, 0.01f },             // an empty block reads sample 0
        { 64, 0, 0.0f },             // no source
        { 64, 57, 0.0f },            // beyond the 56 channels
        { 64, -4, 0.0f },
    };
    for (const auto& c : cases)
    {
        const ModulatedParamReader reader (*curves, mod.block, c.numSamples);
        EXPECT_NEAR (reader.read (param (0.25f, c.src, 1.0f)), 0.25f + c.expectedSample, 1.0e-6f)
            << c.numSamples << " samples, source " << c.src;
    }

    // A default block has no channels, so a reader built on it adds nothing even for a valid
    // source.
    const juce::dsp::AudioBlock<float> empty {};
    EXPECT_FLOAT_EQ (ModulatedParamReader (*curves, empty, 64).read (param (0.25f, 3, 1.0f)), 0.25f)
        << "no block yet: no modulation";
}

TEST (ModulatedParamReader, shapesDepthsAndLimitsTheSumAndTheRange)
{
    juce::SharedResourcePointer<Scurve> curves;
    juce::AudioBuffer<float> ones (56, 64);
    // Only channels 0 and 1 are filled with ones, so each source read is 1 and the result shows
    // the depth shaping alone.
    juce::FloatVectorOperations::fill (ones.getWritePointer (0), 1.0f, 64);
    juce::FloatVectorOperations::fill (ones.getWritePointer (1), 1.0f, 64);
    const juce::dsp::AudioBlock<float> block (ones);
    const ModulatedParamReader reader (*curves, block, 64);

    EXPECT_NEAR (reader.read (param (0.5f, 1, 0.5f)), 0.5f + curves->calcModDep (0.5f), 1.0e-6f);
    EXPECT_NEAR (reader.read (param (0.5f, 1, -0.5f)), 0.5f - curves->calcModDep (0.5f), 1.0e-6f);
    // Two slots at full level plus 0.4 would exceed 1, so their sum is capped just below 1.
    EXPECT_FLOAT_EQ (reader.read (param (0.0f, 1, 1.0f, 2, 0.4f)), 0.9999999f) << "the slot sum is limited";
    // A full slot on 0.5 goes past the 0..1 range and is held at 1; the negative case below is
    // held at its lower bound, 0.2.
    EXPECT_FLOAT_EQ (reader.read (param (0.5f, 1, 1.0f), 0.0f, 1.0f), 1.0f) << "then the range";
    EXPECT_FLOAT_EQ (reader.read (param (0.5f, 1, -1.0f), 0.2f, 1.0f), 0.2f);
}

TEST (ModulatedParamReader, sumsTheSlotsThatCountWithTheCurveOfTheRead)
{
    ModBlock mod;
    juce::SharedResourcePointer<Scurve> curves;
    const auto sample = [] (int source, int index) { return (float) source / 100.0f + (float) index / 100000.0f; };
    const auto switchedOff = [] { auto p = param (0.25f, 3, 1.0f); p.modOn = false; return p; };
    struct Case
    {
        const char* name;
        MyParam<float> record;
        float modulation, rate, firstSlot;
    };
    // Source samples at index 63, the read sample of a 64-sample block.
    const auto s3 = sample (3, 63), s11 = sample (11, 63), s51 = sample (51, 63);
    const Case cases[] {
        { "modulation switched off reads nothing", switchedOff(), 0.0f, 0.0f, 0.0f },
        { "second slot alone", param (0.25f, 0, 0.0f, 11, -1.0f), -s11, -s11, 0.0f },
        { "a source beyond the block leaves the other slot", param (0.25f, 57, 1.0f, 3, 1.0f), s3, s3, 0.0f },
        { "half depth: curve 0 or the rate curve x^3", param (0.25f, 51, 0.5f), 0.40613f * s51, 0.125f * s51, 0.40613f * s51 },
        { "both slots", param (0.25f, 3, 1.0f, 11, 1.0f), s3 + s11, s3 + s11, s3 },
    };
    const ModulatedParamReader reader (*curves, mod.block, 64);
    for (const auto& c : cases)
    {
        EXPECT_NEAR (reader.modulation (c.record), c.modulation, 2.0e-4f) << c.name;
        EXPECT_NEAR (reader.read (c.record), 0.25f + c.modulation, 2.0e-4f) << c.name;
        EXPECT_NEAR (reader.rateModulation (c.record), c.rate, 2.0e-4f) << c.name;
        EXPECT_NEAR (reader.firstSlotModulation (c.record), c.firstSlot, 2.0e-4f) << c.name;
    }

    // The modulation engines read sample min(n - 1, 35).
    for (const auto& [numSamples, index] : { std::pair { 512, 35 }, std::pair { 20, 19 }, std::pair { 1, 0 } })
        EXPECT_NEAR (ModulatedParamReader (*curves, mod.block, numSamples, 35).modulation (param (0.0f, 3, 1.0f)),
                     sample (3, index), 1.0e-6f)
            << numSamples << " samples";
}

// A reader kept across blocks (the modulation units hold one) must read exactly as one
// built for each block, also after its view changes under it.
TEST (ModulatedParamReader, aReaderKeptAcrossBlocksReadsAsAFreshOne)
{
    ModBlock mod;
    juce::SharedResourcePointer<Scurve> curves;
    juce::dsp::AudioBlock<float> view = mod.block;
    // The reader starts with 0 samples and a read cap of 35; each case below updates it instead of
    // building a new one.
    ModulatedParamReader kept (*curves, view, 0, 35);
    const auto record = param (0.0f, 3, 0.7f, 40, -0.4f);

    struct Case { int numChannels, viewSamples, blockLength; };
    const Case cases[] {
        { 56, 512, 32 }, { 56, 512, 512 }, { 56, 512, 1 }, { 56, 512, 0 }, { 56, 512, 36 },
        { 56, 20, 64 },   // a view shorter than the read sample reads its last one
        { 10, 512, 64 },  // source 40 has no channel in a 10-channel view
        { 56, 0, 64 },    // a view without samples reads nothing
        { 56, 512, 35 },
    };
    for (const auto& c : cases)
    {
        // Reassigning view changes the reader's view under it, to fewer channels or fewer samples.
        view = mod.block.getSubsetChannelBlock (0, (size_t) c.numChannels).getSubBlock (0, (size_t) c.viewSamples);
        kept.setNumSamples (c.blockLength);
        const ModulatedParamReader fresh (*curves, view, c.blockLength, 35);
        // EXPECT_EQ needs bit-identical floats, so the kept reader must compute in the same way as
        // a fresh one, not just nearly the same.
        EXPECT_EQ (kept.modulation (record), fresh.modulation (record))
            << c.numChannels << " channels of " << c.viewSamples << ", block " << c.blockLength;
        EXPECT_EQ (kept.rateModulation (record), fresh.rateModulation (record)) << c.blockLength;
    }
}
