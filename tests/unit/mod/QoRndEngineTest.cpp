/*
 * Checks the random modulation unit in a one-unit rack: its sample-and-hold steps, linear glides,
 * beat-synced draws, bipolar range and off switch. Each check finds where its output on channel 8
 * jumps. The free rate is set near 1 Hz by bisecting the shared rate table, so draws fall about
 * 48000 samples apart.
 */
#include "unit/support/ModRackFixture.h"

#include "dsp/SharedTable.h"

#include <gtest/gtest.h>

namespace
{
// Sample indices at which the output changes by more than `threshold`.
std::vector<int> jumpsOf (const std::vector<float>& samples, float threshold = 1.0e-6f)
{
    std::vector<int> jumps;
    // Starts at 1, so a jump at index i compares samples i and i − 1. A threshold of 0 counts any
    // change at all.
    for (size_t i = 1; i < samples.size(); ++i)
        if (std::abs (samples[i] - samples[i - 1]) > threshold)
            jumps.push_back ((int) i);
    return jumps;
}

// Free rate control that gives about 1 Hz.
float controlForOneHertz()
{
    const juce::SharedResourcePointer<SharedTable> table;
    // Forty halvings of [0, 1], assuming the rate rises with the control. low always stays on the
    // side that gives under 1 Hz.
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < 40; ++i)
    {
        const float mid = 0.5f * (low + high);
        (table->processSample (SharedTable::lfoFreeRate, mid) < 1.0f ? low : high) = mid;
    }
    return low;
}
} // namespace

TEST (QoRndEngine, sampleAndHoldDrawsOnceACycle)
{
    ModRackFixture rack;
    rack.set ("M_B0_k0", controlForOneHertz());
    rack.setRack ("MOD:90");
    const auto samples = rack.collect (8, 400, 512); // about 4.3 s

    // past the level ramp, the value changes only at draws, about once a second
    const std::vector<float> steady (samples.begin() + 512, samples.end());
    const auto jumps = jumpsOf (steady);
    // The 204288 samples after the first 512 span about 4.26 s at 48000 samples a second, so a 1
    // Hz draw lands 3 to 5 times.
    ASSERT_GE (jumps.size(), 3u);
    ASSERT_LE (jumps.size(), 5u);
    for (size_t i = 1; i < jumps.size(); ++i)
        EXPECT_NEAR (jumps[i] - jumps[i - 1], 48000, 600);
    for (float v : steady)
        ASSERT_TRUE (v >= 0.0f && v < 1.0f);
}

TEST (QoRndEngine, linearModeGlidesThroughTheDrawnValues)
{
    ModRackFixture rack;
    rack.set ("M_B0_k0", controlForOneHertz());
    rack.set ("M_B0_d0", 1);
    rack.setRack ("MOD:90");
    const auto samples = rack.collect (8, 400, 512);
    float largestStep = 0.0f;
    // A glide crosses at most the full range 0–1 over one cycle of about 48000 samples, so no
    // single step should reach 1/40000.
    for (size_t i = 513; i < samples.size(); ++i)
        largestStep = std::max (largestStep, std::abs (samples[i] - samples[i - 1]));
    EXPECT_LT (largestStep, 1.0f / 40000.0f) << "one glide spans a whole cycle of about 48000 samples";
    EXPECT_GT (jumpsOf (samples, 0.0f).size(), 100000u) << "and it moves";
}

TEST (QoRndEngine, syncedDrawFallsOnTheBeat)
{
    // division 9 at 120 BPM: one draw per beat, 24000 samples; the host starts half a beat in
    ModRackFixture rack;
    rack.set ("M_B0_h0", 1);
    rack.set ("M_B0_j0", 9);
    rack.setRack ("MOD:90");
    std::vector<float> samples;
    double ppq = 0.5;
    // Each block of 512 samples advances the position by 512/24000 beats, since a beat at 120 BPM
    // is 24000 samples.
    for (int block = 0; block < 150; ++block, ppq += 512.0 / 24000.0)
    {
        rack.setHost (ppq, true, 120.0f);
        rack.run (512);
        for (int i = 0; i < 512; ++i)
            samples.push_back (rack.sample (8, i));
    }
    const std::vector<float> steady (samples.begin() + 512, samples.end());
    const auto jumps = jumpsOf (steady);
    ASSERT_EQ (jumps.size(), 3u);
    for (size_t k = 0; k < jumps.size(); ++k)
        EXPECT_NEAR (jumps[k] + 512, 12000 + 24000 * (int) k - 1, 1) << "beat " << k + 1;
}

TEST (QoRndEngine, offSwitchWritesZerosAndBipolarStaysInside)
{
    ModRackFixture rack;
    rack.set ("M_B0_k0", 1.0f);
    rack.set ("M_B0_c0", 1);
    rack.setRack ("MOD:90");
    // Bipolar output stays within ±0.5, even at the top rate.
    for (float v : rack.collect (8, 200, 512))
        ASSERT_TRUE (v > -0.5f && v < 0.5f);

    rack.set ("M_B0_a0", 0);
    rack.run (300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (rack.sample (8, i), 0.0f);
}
