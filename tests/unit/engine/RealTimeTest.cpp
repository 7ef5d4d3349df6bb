/*
 * Checks that the engine's process call neither allocates nor frees heap memory. The first test
 * checks ScopedAllocationCounter itself: it must count new and malloc on the thread that created
 * it and must not count a vector built on another thread. The second test runs 400 blocks of
 * random length. Before each block it changes one group of parameters, the rack order, routing
 * data or sequencer state. It then sums the allocations and frees counted around process alone.
 */
#include "unit/support/EngineTestRig.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
// Builds a playing position whose tempo, 96 + ppq, changes with the position, so tempo also varies
// from block to block; the loop points are fixed at 4 to 8 beats.
juce::AudioPlayHead::PositionInfo playingAt (double ppq, bool looping)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setPpqPosition (ppq);
    info.setBpm (96.0 + ppq);
    info.setIsLooping (looping);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 4.0, 8.0 });
    return info;
}
} // namespace

TEST (EngineRealTime, counterSeesNewAndMallocOnItsOwnThreadOnly)
{
    ScopedAllocationCounter counter;
    auto vector = std::make_unique<std::vector<int>> (10);
    juce::HeapBlock<float> heap (10);
    std::thread ([] { std::vector<int> elsewhere (10); }).join();
    // make_unique allocates the vector object and its ten ints, and the HeapBlock allocates once,
    // so this thread makes at least three allocations; the limit of four allows one more but not
    // the other thread's vector.
    EXPECT_GE (counter.count(), 3u);
    EXPECT_LE (counter.count(), 4u) << "the other thread's vector is not counted";
}

TEST (EngineRealTime, blocksNeverAllocateOrFreeWhateverChangesBetweenThem)
{
    EngineTestRig rig (48000.0, 512);
    juce::Random random (3);

    // Every change is made before the block, off the counted thread's scope; the block
    // that takes it over is counted.
    // An odd number of kinds, so the filter-type change visits every type.
    const std::function<void (int)> changes[] {
        // With 15 kinds this change runs at i = 0, 15, 30, ..., giving types -1, 6, 5, ... until
        // every value from -1 to 6 has been used.
        [&] (int i) { rig.set ("A0_e0", (float) (i % 8) - 1.0f); },                  // filter types -1..6
        [&] (int i) { rig.setRackOrder (i % 3 == 0 ? "FX:" : i % 3 == 1 ? "FX:10 20" : "FX:5 10"); },
        [&] (int i) { rig.set ("A0_a0", (float) (i % 2)); },                          // power
        [&] (int i) { rig.seqData.ctrlSeqOn = i % 2 == 0; rig.fxData.mainFilterTrack = i % 18; },
        [&] (int) { rig.fxData.rackOn = random.nextBool(); },
        [&] (int) { rig.set ("A0_f0", random.nextFloat()); rig.set ("A0_c0", random.nextFloat()); },
        [&] (int) { rig.set ("A1_a0", random.nextFloat()); rig.set ("A1_b0", random.nextFloat()); },
        [&] (int i) { rig.set ("A1_g0", (float) (i % 3)); rig.set ("A1_h0", (float) (i % 4)); },
        [&] (int) { rig.set ("A0_h0", random.nextFloat()); rig.set ("A0_i0", random.nextFloat()); },
        [&] (int i) { rig.filterData.dualRouting = i % 3; rig.filterData.dualFilter[1].kind = i % 2;
                      rig.filterData.dualFilter[0].mode = i % 4; rig.filterData.dualFilter[1].on = i % 5 != 0; },
        [&] (int i) { rig.set ("A2_w0", random.nextFloat()); rig.set ("A2_x0", random.nextFloat());  // 3BP range
                      rig.set ("A2_a0", (float) (i % 3)); rig.set ("A2_h0", (float) (i % 2)); rig.set ("A2_r0", (float) (i % 9)); },
        [&] (int i) { rig.set ("A6_a" + juce::String (i % 5), (float) (i % 2)); rig.set ("A6_b0", (float) (i % 80));
                      rig.set ("A6_v0", (float) (i % 2)); rig.set ("A6_v1", (float) (i % 4)); rig.set ("A6_w0", random.nextFloat()); },
        [&] (int i) { rig.filterData.xoverBand[(size_t) (i % 3)].solo = random.nextBool();
                      rig.filterData.xoverBand[(size_t) (i % 3)].mute = random.nextBool();
                      rig.set ("A4_p0", random.nextFloat()); rig.set ("A4_d0", random.nextFloat()); },
        [&] (int i) { rig.set ("A5_v0", (float) (i % 2)); rig.set ("A5_w0", (float) (i % 3 == 0)); rig.set ("A5_p1", (float) (i % 2));
                      rig.set ("A5_i0", random.nextFloat()); rig.set ("A5_b0", 6.0f * random.nextFloat() - 1.0f); },
        [&] (int i) { rig.set ("A2_b0", random.nextFloat()); rig.set ("A2_p0", random.nextFloat()); rig.set ("A2_n0", (float) (i % 2)); },
    };

    // The buffer is allocated once, before counting starts; each block is a sub-block view into
    // it, so no audio memory is created inside a counted scope.
    juce::AudioBuffer<float> buffer (2, 512);
    EngineTestRig::Position playing, stopped;
    size_t allocations = 0, frees = 0;
    for (int i = 0; i < 400; ++i)
    {
        changes[(size_t) i % std::size (changes)] (i);
        for (int ch = 0; ch < 2; ++ch)
            for (int s = 0; s < 512; ++s)
                buffer.setSample (ch, s, random.nextFloat() - 0.5f);
        // nextInt (512) returns 0..511, so block lengths run from 1 to 512, which includes odd
        // lengths and the full buffer.
        const int length = 1 + random.nextInt (512);
        auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) length);
        // The ppq steps through 0 to 9.75 in quarter beats, every seventh block loops, and every
        // fifth block uses the default-constructed stopped position instead.
        playing = playingAt (0.25 * (i % 40), i % 7 == 0);
        auto& position = i % 5 == 0 ? stopped : playing;

        // The counter exists only around process, so the parameter change, buffer filling and
        // position setup above are not counted.
        ScopedAllocationCounter counter;
        rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block), position);
        allocations += counter.count();
        frees += counter.frees();
    }
    // A single allocation or free in any of the 400 blocks fails the test.
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (frees, 0u);
}
