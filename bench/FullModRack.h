#pragma once

// The modulation rack with all 42 units running, at their defaults or each modulated by
// another source, as the rack benchmarks and the profile-training run drive it.
#include "unit/support/ModRackFixture.h"

// all 42 units: 8 LFOs, 4 random, 4 envelope followers, 4 XY pads, 4 step sequencers,
// 4 shapers, 4 two-dimensional LFOs, 2 macro units, 4 gate sequencers, 4 math units
inline constexpr const char* fullRack = "MOD:410 420 170 180 190 200 10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160 "
                                        "250 260 270 280 290 300 310 320 330 340 350 360 490 500 510 520 530 540 550 560";

// A rack at 48 kHz in blocks of up to 512 samples, its followers fed noise.
struct ModRack : ModRackFixture
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int maxBlockSize = 512;

    enum class Units
    {
        none,
        atDefaults, // all 42, as a user adds them
        routed      // all 42, each modulated by another source
    };

    explicit ModRack (Units units) : ModRackFixture (sampleRate, maxBlockSize)
    {
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < maxBlockSize; ++i)
                audio.setSample (ch, i, random.nextFloat() - 0.5f);

        if (units == Units::routed)
            routeEveryUnit();
        if (units != Units::none)
            setRack (fullRack);
        run (maxBlockSize); // takes the rack order
    }

    // Every unit reads another source in one slot, and the math units combine three.
    void routeEveryUnit()
    {
        set ("M_H0_y0", 3);
        set ("M_H4_y0", 3);
        for (int i = 0; i < 8; ++i)
        {
            const juce::String lfo = "M_A" + juce::String (i) + "_";
            set (lfo + "g0", i);
            set (lfo + "c0", i % 2);
            set (lfo + "k0", 0.2f + 0.05f * (float) i);
            set (lfo + "k1", 17 + i % 8);
            set (lfo + "k2", 0.3f);
            set (lfo + "o1", 41 + i);
            set (lfo + "o2", 0.5f);
            set (lfo + "n0", 0.2f);
        }
        for (int i = 0; i < 4; ++i)
        {
            const juce::String n (i);
            set ("M_B" + n + "_k0", 0.6f);
            set ("M_B" + n + "_d0", i % 2);
            set ("M_B" + n + "_l0", 0.1f);
            set ("M_C" + n + "_c0", i == 3 ? 1 : 0);
            set ("M_C" + n + "_g0", i == 2 ? 0.1f : 0.0f);
            set ("M_C" + n + "_d1", 1 + i);
            set ("M_C" + n + "_d2", 0.4f);
            set ("M_D" + n + "_c1", 1 + i);
            set ("M_D" + n + "_c2", 0.5f);
            set ("M_J" + n + "_c0", 1 + i);
            set ("M_J" + n + "_d0", 9 + i);
            set ("M_J" + n + "_e0", 17 + i);
            set ("M_J" + n + "_f0", i % 3);
            set ("M_J" + n + "_g0", (i + 1) % 3);
            set ("M_J" + n + "_h0", 0.3f);
            set ("M_G" + n + "_s0", i + 2);
            set ("M_G" + n + "_k0", 0.5f);
            set ("M_G" + n + "_l1", 1 + i);
            set ("M_G" + n + "_l2", 0.5f);
            set ("M_F" + n + "_k0", 0.4f);
            set ("M_F" + n + "_f1", 1 + i);
            set ("M_F" + n + "_f2", 0.3f);
            set ("M_I" + n + "_d0", 2 * i + 1);
            set ("M_I" + n + "_n0", 0.4f);
            set ("M_I" + n + "_k1", 9 + i);
            set ("M_I" + n + "_k2", 0.2f);
            set ("M_E" + n + "_h0", 0);
            set ("M_E" + n + "_k0", 0.7f);
            set ("M_E" + n + "_q" + n, 1);
            set ("M_E" + n + "_s" + n, 1 + i);
            set ("M_E" + n + "_g1", 41 + i);
            set ("M_E" + n + "_g2", 0.4f);
        }
        for (auto& shaper : modData.shaperData)
            shaper.handOverPoints ({ { 0.0f, 0.0f, 0.7f }, { 0.25f, 1.0f, -0.3f }, { 0.5f, 0.2f, 0.0f }, { 0.8f, 0.6f, 0.9f } });
    }

    // under the same floating-point mode as the processor runs the rack in
    void run (int numSamples)
    {
        juce::ScopedNoDenormals noDenormals;
        ModRackFixture::run (numSamples);
    }
};
