// Speed work must not change the sound. Each case renders a deterministic signal through
// the processor (or the modulation rack) and compares it with a render stored in
// tests/data/renders before that work began. Set QO_WRITE_RENDERS=1 to store new renders
// after an intended change of sound.
#include "ProcessorRig.h"
#include "unit/support/ModRackFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int renderLength = 4800; // 0.1 s
// The test fails when the largest absolute difference over all stored values reaches this bound.
constexpr float tolerance = 1.0e-5f;
// Uneven host blocks, so runs cross the engines' 64-sample update grid at every phase.
constexpr int blockSizes[] { 32, 100, 512, 7, 128 };

juce::File renderFile (const juce::String& name)
{
    // Renders are bare native floats with no header, so a file is only readable on a machine with
    // the same float layout.
    return juce::File (QO_TEST_DATA_DIR).getChildFile ("renders").getChildFile (name + ".f32");
}

bool writingRenders()
{
    // Only the exact text "1" switches to writing; an unset variable reads as empty and compares.
    return juce::SystemStats::getEnvironmentVariable ("QO_WRITE_RENDERS", {}) == "1";
}

/** Stores the render on request, else compares it with the stored one. */
void checkAgainstStored (const juce::String& name, const std::vector<float>& render)
{
    const auto file = renderFile (name);
    if (writingRenders())
    {
        // In writing mode nothing is compared, so the case passes whatever it renders.
        file.getParentDirectory().createDirectory();
        std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary);
        out.write (reinterpret_cast<const char*> (render.data()), (std::streamsize) (render.size() * sizeof (float)));
        return;
    }

    // The buffer is sized from the new render, so a shorter file fails the byte count below while
    // a longer one has only its front compared.
    std::vector<float> stored (render.size());
    std::ifstream in (file.getFullPathName().toStdString(), std::ios::binary);
    // An ASSERT in this void helper returns from the helper only, so the calling test goes on to
    // its next case.
    ASSERT_TRUE (in.good()) << "missing " << file.getFullPathName();
    in.read (reinterpret_cast<char*> (stored.data()), (std::streamsize) (stored.size() * sizeof (float)));
    ASSERT_EQ ((size_t) in.gcount(), stored.size() * sizeof (float)) << name;

    float worst = 0.0f;
    size_t worstAt = 0;
    for (size_t i = 0; i < render.size(); ++i)
    {
        // A non-finite sample fails at once, before it can hide in the peak search, where a NaN
        // difference would never exceed worst.
        ASSERT_TRUE (std::isfinite (render[i])) << name << " at " << i;
        const auto difference = std::abs (render[i] - stored[i]);
        if (difference > worst)
        {
            worst = difference;
            worstAt = i;
        }
    }
    // worstAt indexes the interleaved vector; for the filter renders value i is sample i / 2 of
    // channel i % 2.
    EXPECT_LT (worst, tolerance) << name << ": peak difference at value " << worstAt;
}

/** Noise with a low sine under it, the same on every run. */
float testSignal (int channel, int index, juce::Random& random)
{
    // Channel 0 carries 110 Hz and channel 1 165 Hz under uniform noise of ±0.2. The random source
    // advances on every call, so the signal depends on the order of calls, not on how the time
    // line is cut into blocks.
    const auto sine = 0.3 * std::sin (juce::MathConstants<double>::twoPi * (110.0 + 55.0 * channel) * index / sampleRate);
    return (float) sine + 0.4f * (random.nextFloat() - 0.5f);
}

struct FilterCase
{
    const char* name;
    int type;
    std::vector<std::pair<const char*, float>> settings;
};
} // namespace

TEST (ReferenceRenders, everyFilterTypeSoundsAsStored)
{
    // The default of each type all wet, and settings that work its saturation and stereo paths.
    const FilterCase cases[] {
        { "svf_default", 0, {} },
        { "svf_driven", 0, { { "A1_a0", 0.55f }, { "A1_b0", 0.85f }, { "A1_c0", 0.3f }, { "A1_d0", 0.6f }, { "A1_e0", 0.7f } } },
        { "svf_drive_after", 0, { { "A1_a0", 0.4f }, { "A1_b0", 0.95f }, { "A1_c0", 0.8f }, { "A1_d0", 0.9f }, { "A1_g0", 1.0f } } },
        { "3bp", 1, { { "A2_e0", 0.6f }, { "A2_f0", 0.4f } } },
        { "dual_svf", 2, { { "A3_d0", 0.6f }, { "A3_e0", 0.8f }, { "A3_g0", 0.5f }, { "A3_o0", 0.8f } } },
        { "dual_ladder", 2, { { "A3_b0", 1.0f }, { "A3_i0", 1.0f }, { "A3_e0", 0.7f }, { "A3_l0", 0.6f }, { "A3_n0", 0.4f } } },
        { "xover", 3, { { "A4_a0", 0.6f }, { "A4_d0", 0.5f }, { "A4_e0", 0.7f }, { "A4_g0", 0.3f }, { "A4_m0", 0.8f } } },
        { "formant", 4, {} },
        { "resonator", 5, {} },
    };

    for (const auto& c : cases)
    {
        // A new rig per case, so no filter state carries from one case into the next.
        ProcessorRig rig (sampleRate, 512);
        auto& data = rig.processor.getFilterData();
        // The type goes in as a float and the settings are applied after it, through the data
        // handler rather than the host parameters.
        data.setParamVal ("A0_e0", (float) c.type);
        data.setParamVal ("A0_f0", 1.0f);
        for (const auto& [id, value] : c.settings)
            data.setParamVal (id, value);

        // The same seed in every case gives every filter type the same input.
        juce::Random random (7);
        std::vector<float> render;
        // Two output channels per sample, interleaved.
        render.reserve (2 * renderLength);
        for (int start = 0, b = 0; start < renderLength; ++b)
        {
            // One cycle of block sizes covers 779 samples, so 4800 samples take six cycles and
            // then blocks of 32 and a trimmed 94. No block exceeds the 512 the rig was prepared
            // for.
            const auto length = juce::jmin (blockSizes[(size_t) b % std::size (blockSizes)], renderLength - start);
            auto buffer = rig.makeBuffer (length);
            // Samples outer and channels inner keep the random draws in the order the stored
            // renders were made with; swapping the loops changes the input.
            for (int i = 0; i < length; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, testSignal (ch, start + i, random));
            rig.render (buffer);
            for (int i = 0; i < length; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    render.push_back (buffer.getSample (ch, i));
            start += length;
        }
        checkAgainstStored (c.name, render);
    }
}

TEST (ReferenceRenders, theFullModulationRackSoundsAsStored)
{
    ModRackFixture rack (sampleRate, 512);
    // Every unit reads another source (none of the random ones, whose seed changes per run).
    for (int i = 0; i < 8; ++i)
    {
        const juce::String lfo = "M_A" + juce::String (i) + "_";
        rack.set (lfo + "g0", i);
        rack.set (lfo + "k0", 0.2f + 0.05f * (float) i);
        rack.set (lfo + "k1", 17 + i % 8);
        rack.set (lfo + "k2", 0.3f);
        rack.set (lfo + "o1", 41 + i);
        rack.set (lfo + "o2", 0.5f);
    }
    for (int i = 0; i < 4; ++i)
    {
        const juce::String n (i);
        rack.set ("M_C" + n + "_d1", 1 + i);
        rack.set ("M_C" + n + "_d2", 0.4f);
        rack.set ("M_D" + n + "_c1", 1 + i);
        rack.set ("M_D" + n + "_c2", 0.5f);
        rack.set ("M_J" + n + "_c0", 1 + i);
        rack.set ("M_J" + n + "_d0", 13 + i);
        rack.set ("M_J" + n + "_e0", 17 + i);
        rack.set ("M_J" + n + "_f0", i % 3);
        rack.set ("M_G" + n + "_s0", i + 2);
        rack.set ("M_G" + n + "_l1", 1 + i);
        rack.set ("M_G" + n + "_l2", 0.5f);
        rack.set ("M_F" + n + "_f1", 1 + i);
        rack.set ("M_F" + n + "_f2", 0.3f);
        rack.set ("M_I" + n + "_k1", 25 + i);
        rack.set ("M_I" + n + "_k2", 0.2f);
        rack.set ("M_E" + n + "_g1", 41 + i);
        rack.set ("M_E" + n + "_g2", 0.4f);
    }
    // Every shaper gets the same four points.
    for (auto& shaper : rack.modData.shaperData)
        shaper.handOverPoints ({ { 0.0f, 0.0f, 0.7f }, { 0.25f, 1.0f, -0.3f }, { 0.5f, 0.2f, 0.0f }, { 0.8f, 0.6f, 0.9f } });
    rack.setRack (fullModRack());

    // 4800 divides into exactly 150 blocks of 32, so no block is trimmed.
    constexpr int blockSize = 32;
    constexpr int everyNth = 8; // every channel at every 8th sample keeps the file small
    juce::Random random (11);
    std::vector<float> render;
    for (int start = 0; start < renderLength; start += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
            for (int ch = 0; ch < 2; ++ch)
                rack.audio.setSample (ch, i, testSignal (ch, start + i, random));
        rack.run (blockSize);
        // Sources from firstRnd up to but not including firstEnvf are left out; each kept source
        // adds the four samples 0, 8, 16 and 24 of every block.
        for (int ch = 0; ch < ModIds::numSources; ++ch)
            if (ch < ModIds::firstRnd || ch >= ModIds::firstEnvf)
                for (int i = 0; i < blockSize; i += everyNth)
                    render.push_back (rack.sample (ch, i));
    }
    checkAgainstStored ("mod_rack", render);
}
