/*
 * Drives shaper 1 through a fixture synced so that it cycles once a second. Point lists are handed
 * over through its ShaperData record, and the shaped output is checked against the curve each list
 * describes. One-sample blocks pair each output with the record's dispValue phase. Other tests
 * compare large blocks with one-sample ones, feed degenerate lists, and check that lists written
 * under pointLock or through handOverPoints from another thread arrive whole, without the audio
 * side waiting.
 */
#include "unit/support/ModRackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
// Shaper 1's output channel, read in every test.
constexpr int channel = ModIds::firstShaper;

// Shaper 1 cycling once a second (synced quarter notes at 60 BPM, host stopped).
struct Shaper : ModRackFixture
{
    Shaper()
    {
        set ("M_F0_h0", 1);
        set ("M_F0_j0", 9);
        setHost (-1.0, false, 60.0f);
        setRack ("MOD:290");
        run (512); // the output level rises over the first 512 samples
        // A second block, so every test starts past that ramp.
        run (512);
    }

    // The record of shaper 1 from which the engine takes its points.
    ShaperData& record() { return modData.shaperData[0]; }
    void handOver (ShaperPointList points) { record().handOverPoints (std::move (points)); }

    struct Reading
    {
        float phase, value;
    };

    // Runs one-sample blocks, pairing each output with the phase it was shaped from.
    std::vector<Reading> readCycle (int numSamples = 48000)
    {
        std::vector<Reading> out;
        for (int i = 0; i < numSamples; ++i)
        {
            run (1);
            // dispValue is read right after the one-sample run, so it is the phase that sample was
            // shaped at.
            out.push_back ({ record().dispValue, sample (channel, 0) });
        }
        return out;
    }
};
} // namespace

TEST (QoShaperEngine, playsItsPointListOverTheCycle)
{
    struct Case
    {
        const char* name;
        ShaperPointList points;
        std::function<float (float)> curve;
    };
    // Each curve gives the expected value at a phase. The default list rises from 0 to 1 by
    // mid-cycle and falls back. A list ending at 0.6 falls from 0.8 back to the first value, 0.2,
    // by the wrap. Two points at 0.5 step from 0 to 1 there.
    const Case cases[] = {
        { "default triangle", ShaperData::defaultPoints(), [] (float p) { return p < 0.5f ? 2.0f * p : 2.0f - 2.0f * p; } },
        { "last segment returns to the first value", { { 0.0f, 0.2f, 0.0f }, { 0.6f, 0.8f, 0.0f } },
          [] (float p) { return p < 0.6f ? 0.2f + p : 0.8f - 0.6f * (p - 0.6f) / 0.4f; } },
        { "later point of a pair starts a vertical step", { { 0.0f, 0.0f, 0.0f }, { 0.5f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.0f } },
          [] (float p) { return p < 0.5f ? 0.0f : 1.0f - (p - 0.5f) / 0.5f; } },
    };

    for (const auto& c : cases)
    {
        Shaper shaper;
        shaper.handOver (c.points);
        for (const auto& r : shaper.readCycle())
            ASSERT_NEAR (r.value, c.curve (r.phase), 2.0e-3f) << c.name << " at phase " << r.phase;
    }
}

TEST (QoShaperEngine, cyclesAtItsSyncedRate)
{
    Shaper shaper; // a quarter note at 60 BPM: 48000 samples a cycle
    const auto samples = shaper.collect (channel, 200, 480);
    // Samples 48000–96000 of the 96000 collected make up one whole cycle.
    const auto peak = std::max_element (samples.begin() + 48000, samples.begin() + 96000);
    const auto trough = std::min_element (samples.begin() + 48000, samples.begin() + 96000);
    EXPECT_NEAR (*peak, 1.0f, 1.0e-3f);
    EXPECT_NEAR (*trough, 0.0f, 1.0e-3f);
    // Peak and trough lie half a cycle apart, 24000 ± 300 samples, in either order.
    EXPECT_NEAR (std::abs (std::distance (trough, peak)), 24000.0, 300.0) << "half a cycle from bottom to top";
}

TEST (QoShaperEngine, curvatureBendsASegment)
{
    struct Case
    {
        float curvature, lo, hi; // range of the value at a quarter cycle (mid first segment)
    };
    // The first segment runs from 0 to 1 over phases 0–0.5, so at phase 0.25 a straight line gives
    // 0.5. Curvature 1 holds it near 0, −1 near 1 and 0.5 about 0.2, while 0.01 and 0.018 stay
    // close to straight.
    const Case cases[] = { { 1.0f, 0.0f, 0.02f }, { -1.0f, 0.98f, 1.0f }, { 0.5f, 0.19f, 0.202f },
                           { 0.0f, 0.49f, 0.51f }, { 0.01f, 0.49f, 0.51f }, { 0.018f, 0.49f, 0.51f } };
    for (const auto& c : cases)
    {
        Shaper shaper;
        shaper.handOver ({ { 0.0f, 0.0f, c.curvature }, { 0.5f, 1.0f, 0.0f } });
        for (const auto& r : shaper.readCycle())
            if (std::abs (r.phase - 0.25f) < 0.0005f)
            {
                EXPECT_GE (r.value, c.lo) << c.curvature;
                EXPECT_LE (r.value, c.hi) << c.curvature;
            }
    }
}

TEST (QoShaperEngine, largeBlocksMatchSampleBySampleShaping)
{
    // Wraps and segment changes inside a block give what one-sample blocks give.
    const ShaperPointList points { { 0.0f, 0.1f, 0.6f }, { 0.3f, 0.9f, -0.4f }, { 0.7f, 0.4f, 0.0f } };
    Shaper bySample, byBlock;
    // Division 11 gives four cycles a second, or 12000 samples a cycle. Fifty blocks of 480 then
    // cover two cycles, with wraps falling inside blocks.
    bySample.set ("M_F0_j0", 11); // four cycles a second
    byBlock.set ("M_F0_j0", 11);
    bySample.handOver (points);
    byBlock.handOver (points);

    for (int block = 0; block < 50; ++block)
    {
        byBlock.run (480);
        for (int i = 0; i < 480; ++i)
        {
            bySample.run (1);
            // bySample has now run as many samples as byBlock has reached at index i.
            ASSERT_NEAR (byBlock.sample (channel, i), bySample.sample (channel, 0), 1.0e-3f) << "block " << block << " sample " << i;
        }
    }
}

TEST (QoShaperEngine, bipolarRunsAroundZero)
{
    Shaper shaper;
    // Bipolar mode maps the triangle's 0–1 onto −0.5 to 0.5.
    shaper.set ("M_F0_c0", 1);
    float lo = 1.0f, hi = -1.0f;
    for (const auto& r : shaper.readCycle())
    {
        lo = std::min (lo, r.value);
        hi = std::max (hi, r.value);
    }
    EXPECT_NEAR (lo, -0.5f, 1.0e-3f);
    EXPECT_NEAR (hi, 0.5f, 1.0e-3f);
}

TEST (QoShaperEngine, anyListPlaysWithoutNaNOrLeavingItsRange)
{
    ShaperPointList many;
    // Positions (i × 37 mod 101) / 100 fall in 0–1, unsorted and repeating. Values (i mod 7) / 6
    // fall in 0–1, and curvatures (i mod 5) / 2 − 1 fall in −1 to 1.
    for (int i = 0; i < 1000; ++i)
        many.emplace_back ((float) ((i * 37) % 101) / 100.0f, (float) (i % 7) / 6.0f, (float) (i % 5) / 2.0f - 1.0f);

    // Besides the large list, these are an empty, a single-point, an unsorted, an out-of-range and
    // an all-duplicate list.
    const ShaperPointList lists[] = {
        {},
        { { 0.3f, 0.7f, 0.5f } },
        { { 0.8f, 1.0f, 1.0f }, { 0.2f, 0.0f, -1.0f }, { 0.5f, 0.5f, 0.0f } }, // unsorted
        { { -3.0f, 9.0f, 40.0f }, { 7.0f, -2.0f, -40.0f } },                // out of range
        { { 0.4f, 0.5f, 0.0f }, { 0.4f, 0.5f, 0.0f }, { 0.4f, 0.5f, 0.0f } },
        many,
    };
    for (const auto& list : lists)
    {
        Shaper shaper;
        shaper.handOver (list);
        for (int block = 0; block < 200; ++block)
        {
            shaper.run (256);
            for (int i = 0; i < 256; ++i)
            {
                const float v = shaper.sample (channel, i);
                // A NaN fails both comparisons, so this check catches NaN as well as values out of
                // range.
                ASSERT_TRUE (v >= 0.0f && v <= 1.0f) << "list of " << list.size() << " points: " << v;
            }
        }
    }
}

TEST (QoShaperEngine, takesANewListWithoutWaitingForItsWriter)
{
    Shaper shaper;
    // A flat list at 0.25, so sample 0 alone shows which list is playing.
    shaper.handOver ({ { 0.0f, 0.25f, 0.0f }, { 0.5f, 0.25f, 0.0f } });
    shaper.run (64);
    EXPECT_NEAR (shaper.sample (channel, 0), 0.25f, 1.0e-6f);

    // A writer holds the lock: the engine keeps its list and does not block.
    std::atomic<bool> locked { false }, release { false };
    std::thread writer ([&] {
        const juce::SpinLock::ScopedLockType lock (shaper.record().pointLock);
        shaper.record().pendingPoints = { { 0.0f, 0.75f, 0.0f }, { 0.5f, 0.75f, 0.0f } };
        shaper.record().pointsPending = true;
        locked = true;
        while (! release)
            std::this_thread::yield();
    });
    // Waits until the writer holds the lock before running the engine.
    while (! locked)
        std::this_thread::yield();

    shaper.run (64);
    // The engine ran while the lock was held and kept 0.25: it must not wait for the writer.
    EXPECT_NEAR (shaper.sample (channel, 0), 0.25f, 1.0e-6f);
    release = true;
    writer.join();

    shaper.run (64);
    // Once the lock is released, the next run takes the pending list.
    EXPECT_NEAR (shaper.sample (channel, 0), 0.75f, 1.0e-6f);
}

TEST (QoShaperEngine, listsHandedOverWhileAudioRunsArriveWhole)
{
    Shaper shaper;
    const ShaperPointList low { { 0.0f, 0.25f, 0.0f }, { 0.5f, 0.25f, 0.0f } };
    // Both lists are flat, 0.75 and 0.25 at every phase, so a whole block must hold one of these
    // two values throughout.
    const ShaperPointList high { { 0.0f, 0.75f, 0.0f }, { 0.3f, 0.75f, 0.2f }, { 0.9f, 0.75f, 0.0f } };
    shaper.handOver (low);
    shaper.run (64); // plays low from here on, until the writer's lists arrive

    std::atomic<bool> stop { false };
    std::atomic<int> handedOver { 0 };
    std::thread writer ([&] {
        for (bool useHigh = true; ! stop; useHigh = ! useHigh)
        {
            shaper.handOver (useHigh ? high : low);
            ++handedOver;
        }
    });
    // Waits until the writer is handing over lists repeatedly.
    while (handedOver < 10)
        std::this_thread::yield();

    // Bounded: stops once the engine has followed the writer a few times.
    int changes = 0, tornBlocks = 0;
    bool previousHigh = false;
    // Stops after 20 changes, at the first torn block, or after 200000 blocks.
    for (int block = 0; block < 200000 && changes < 20 && tornBlocks == 0; ++block)
    {
        shaper.run (64);
        const float first = shaper.sample (channel, 0);
        const bool isHigh = std::abs (first - 0.75f) < 1.0e-6f;
        // A block is whole when its first sample is one of the two levels and all 64 samples equal
        // it.
        bool whole = isHigh || std::abs (first - 0.25f) < 1.0e-6f;
        for (int i = 1; i < 64; ++i)
            whole = whole && shaper.sample (channel, i) == first;
        tornBlocks += whole ? 0 : 1;
        changes += isHigh != previousHigh ? 1 : 0;
        previousHigh = isHigh;
    }
    stop = true;
    writer.join();
    EXPECT_EQ (tornBlocks, 0);
    // At least one change shows that lists do arrive while the writer keeps handing them over.
    EXPECT_GT (changes, 0);
}
