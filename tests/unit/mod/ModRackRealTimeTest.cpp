/*
 * Checks with ScopedAllocationCounter that ModRackFixture::run neither allocates nor frees across
 * a series of rack strings: a full list, its reverse, a two-entry rack, an empty one and a
 * reordered three. The parameters set first give the units modulated values, a running control
 * sequence and a lane event.
 */
#include "unit/support/ModRackFixture.h"

#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

// A rack that a state load adds to, reorders and empties: the audio thread takes every
// change and runs every unit without allocating or freeing.
TEST (ModRackRealTime, rackChangesAndProcessingAllocateNothing)
{
    ModRackFixture rack;
    rack.set ("M_A0_k1", 41); // modulated rates, levels and operands throughout
    rack.set ("M_A0_k2", 0.3f);
    rack.set ("M_B0_d0", 1);
    rack.set ("M_C0_g0", 0.2f);
    rack.set ("M_C1_c0", 1);
    rack.set ("M_H0_y0", 3);
    rack.set ("M_J0_c0", 1);
    rack.set ("M_J0_d0", 17);
    rack.set ("M_J0_h0", 0.5f);
    rack.set ("M_D0_0", 2);
    rack.set ("M_F1_h0", 1);
    rack.set ("M_I2_n0", 0.7f);
    rack.set ("M_E1_q3", 1);
    rack.set ("M_E1_s3", 5);
    rack.set ("M_E1_f0", 0.3f);
    rack.set ("M_I3_h0", 0);
    rack.seqData.ctrlSeqOn = true;
    rack.seqData.laneEvents[1] = { 10, true };

    const char* racks[] {
        "MOD:10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160 170 180 190 200 250 260 270 280 290 300 310 320 330 340 350 360 410 420 490 500 510 520 530 540 550 560",
        "MOD:560 550 540 530 520 510 500 490 420 410 360 350 340 330 320 310 300 290 280 270 260 250 200 190 180 170 160 150 140 130 120 110 100 90 80 70 60 50 40 30 20 10",
        "MOD:530 10",
        "",
        "MOD:170 10 530",
    };
    for (const char* order : racks)
    {
        rack.setRack (order);
        // Shaper 1 is given new points after each rack change, so the first run after it takes
        // that hand-over too.
        rack.modData.shaperData[1].handOverPoints ({ { 0.0f, 0.1f, 0.5f }, { 0.3f, 0.9f, -0.5f }, { 0.7f, 0.4f, 0.0f } });
        for (int n : { 512, 1, 0, 37, 512 })
        {
            rack.seqData.isPlaying = n == 37;
            // The counter is built after setRack and handOverPoints, so only run is counted,
            // including the first run after each change. Blocks of 1 and 0 samples, and the single
            // playing block of 37, must allocate nothing either.
            const ScopedAllocationCounter counter;
            rack.run (n);
            EXPECT_EQ (counter.count(), 0u) << order << ", block of " << n;
            EXPECT_EQ (counter.frees(), 0u) << order << ", block of " << n;
        }
    }
}
