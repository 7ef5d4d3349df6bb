// Lengths, taps and mappings of the plate reverb blocks, and the grain pitch shifters.
#include "dsp/fx/APF_For_Reverb.h"
#include "dsp/fx/DattoroDiffuser.h"
#include "dsp/fx/DattoroTank.h"
#include "dsp/fx/ModulatedAPF_For_Reverb.h"
#include "dsp/fx/QoGrainShifter.h"
#include "dsp/fx/QoGrainShifter2.h"
#include "dsp/fx/QoModMtapDelay.h"
#include "dsp/fx/QoPlateReverb.h"

#include <gtest/gtest.h>

// Each rate gets fresh objects, so one case leaves no state for the next. The expected lengths
// barely move between 44.1 and 48 kHz: only the third entry of each set of four differs, by one
// sample, and the four ring sizes are the same at both rates.
TEST (PlateReverb, lengthsAtFortyFourAndFortyEightKilohertz)
{
    struct Case
    {
        double rate;
        // Expected all-pass lengths in samples, four for the input diffuser and four for the tank.
        std::array<int, 4> diffuser, tank;
    };
    const Case cases[] = {
        { 44100.0, { 139, 107, 379, 277 }, { 683, 1801, 928, 2657 } },
        { 48000.0, { 139, 107, 378, 277 }, { 683, 1801, 929, 2657 } },
    };
    for (const auto& c : cases)
    {
        DattoroDiffuser diffuser;
        DattoroTank tank;
        diffuser.prepare ({ c.rate, 256, 2 });
        tank.prepare ({ c.rate, 256, 2 });
        EXPECT_EQ (diffuser.getAllpassLengths(), c.diffuser) << c.rate;
        EXPECT_EQ (tank.getAllpassLengths(), c.tank) << c.rate;
        EXPECT_EQ (tank.getDelayRingSizes(), (std::array<int, 4> { 4452, 4218, 3720, 3164 }));
    }

    // Pre-delay is taken from a separate diffuser at 48 kHz. The full setting of 1 gives 23975
    // samples, 25 short of half a second at that rate, and 0 gives no delay at all.
    DattoroDiffuser diffuser;
    diffuser.prepare ({ 48000.0, 256, 2 });
    EXPECT_EQ (diffuser.calcAndGetPreDelaySamp (1.0f), 23975);
    EXPECT_EQ (diffuser.calcAndGetPreDelaySamp (0.0f), 0);
}

TEST (PlateReverb, allPassImpulseAndModulatedSweep)
{
    // A 10 ms delay at a 1000 Hz rate makes a 10-sample all-pass with gain 0.5. Delay time and
    // rate are both set before makeDelayLine is called.
    APF_For_Reverb apf;
    apf.setGain (0.5f);
    apf.setDelayTime (10.0f / 1000.0f);
    apf.setSampleRate (1000.0f);
    apf.makeDelayLine();
    // The impulse reaches the output at once, scaled by the gain to 0.5. Nothing follows for the
    // next nine samples while it travels the line.
    EXPECT_EQ (apf.processSample (1.0f), 0.5f);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ (apf.processSample (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (apf.processSample (0.0f), 0.75f); // (1 - g^2) from L samples later

    // The modulated all-pass is 683 samples long at 48 kHz, the tank's first length above. At LFO
    // phase 0 the current delay is 16 samples short of that length. With the phase set just short
    // of half a cycle it reaches the full 683, so the two points span 16 samples.
    ModulatedAPF_For_Reverb mod;
    mod.setSampleRate (48000.0f);
    mod.setDelayTime (683.0f / 48000.0f);
    mod.makeDelayLine();
    mod.setPhase (0.0f);
    mod.processSample (0.0f);
    EXPECT_NEAR (mod.getCurrentDelay(), 683.0f - 16.0f, 0.01f);
    mod.setPhase (0.5f - 0.1f / 48000.0f);
    mod.processSample (0.0f);
    EXPECT_NEAR (mod.getCurrentDelay(), 683.0f, 0.01f);
}

// The reverb's parts run over blocks: each must give its per-sample method's values to the
// bit, in blocks cut across the all-pass's delay updates and the rings' wraps, with a
// modulated tap swept to the ring's full length and below its one-sample floor.
TEST (PlateReverb, blockPassesMatchThePerSampleMethodsBitForBit)
{
    // Each unit has two identical copies that start in the same state. One runs sample by sample
    // as the reference and the other runs through its block methods, so any difference comes from
    // the block path.
    ModulatedAPF_For_Reverb single, blocked;
    APF_For_Reverb plainSingle, plainBlocked;
    for (auto* m : { &single, &blocked })
    {
        m->setGain (0.7f);
        m->setSampleRate (48000.0f);
        m->setDelayTime (683.0f / 48000.0f);
        m->makeDelayLine();
    }
    for (auto* a : { &plainSingle, &plainBlocked })
    {
        a->setGain (0.51f);
        a->setSampleRate (48000.0f);
        a->setDelayTime (101.0f / 48000.0f);
        a->makeDelayLine();
    }
    // The sweeps are 20, 20, 2.5 and 0 samples around base delays of 100, 60, 3 and 0. Tap 0's 100
    // is the whole ring. Tap 2's 3 less 2.5 leaves half a sample, under the one-sample floor.
    QoModMtapDelay tapsSingle, tapsBlocked;
    for (auto* d : { &tapsSingle, &tapsBlocked })
    {
        d->configure (100, { 100, 60, 3, 0 });
        d->configureModulation ({ 100.0f, 60.0f, 3.0f, 0.0f }, { 20.0f, 20.0f, 2.5f, 0.0f });
    }

    // A fixed seed makes every run feed the same noise and LFO values.
    juce::Random random (3);
    using BlockRead = QoNoFbMtapDelay::BlockRead;
    int blockIndex = 0;
    // The block lengths mix 1 and 2 with 63, 64, 79 and 80. This puts block edges at different
    // points of the 100-sample ring and of the all-passes' 683- and 101-sample lines, so the
    // passes are checked across each wrap.
    for (auto n : { 1, 37, 64, 5, 79, 63, 2, 80, 11, 70, 3, 41, 77, 64, 17, 80, 80 })
    {
        std::vector<float> x ((size_t) n), lfo ((size_t) n);
        const auto slowSweep = ++blockIndex % 2 == 0; // the whole delay held over several samples
        for (int j = 0; j < n; ++j)
        {
            x[(size_t) j] = random.nextFloat() - 0.5f;
            // lfo 0 puts tap 0 at the full length; 1 puts tap 2 below its one-sample floor.
            lfo[(size_t) j] = slowSweep ? 0.2f + 0.01f * (float) j : (j % 7 == 0 ? 0.0f : (j % 11 == 0 ? 1.0f : random.nextFloat()));
        }

        // Tap 0 sweeps 80..100 samples back, beyond any block here, so it is read before the
        // block is written; tap 2, a few samples back, reads what the block writes, so after.
        std::vector<float> end ((size_t) n), near ((size_t) n), expectedEnd, expectedNear;
        tapsBlocked.readModTapBlock (0, lfo.data(), end.data(), n, BlockRead::beforeWriting);
        tapsBlocked.writeBlock (x.data(), n);
        tapsBlocked.readModTapBlock (2, lfo.data(), near.data(), n, BlockRead::afterWriting);
        for (int j = 0; j < n; ++j)
        {
            expectedEnd.push_back (tapsSingle.readModTap (0, lfo[(size_t) j]));
            expectedNear.push_back (tapsSingle.readModTap (2, lfo[(size_t) j]));
            tapsSingle.write (x[(size_t) j]);
        }
        // The vectors are compared whole, and ASSERT_EQ stops at the first block that differs,
        // showing its length.
        ASSERT_EQ (end, expectedEnd) << n;
        ASSERT_EQ (near, expectedNear) << n;

        // Each all-pass processes its own copy of the same input in place. The reference then runs
        // the same samples one at a time and must match every output exactly.
        auto modulated = x, plain = x;
        blocked.processBlock (modulated.data(), n);
        plainBlocked.processBlock (plain.data(), n);
        for (int j = 0; j < n; ++j)
        {
            ASSERT_EQ (modulated[(size_t) j], single.processSample (x[(size_t) j])) << n << " sample " << j;
            ASSERT_EQ (plain[(size_t) j], plainSingle.processSample (x[(size_t) j])) << n << " sample " << j;
        }
    }
    // After all 17 blocks the modulated all-pass's current delay must also agree, so its sweep
    // ended where the reference's did.
    EXPECT_EQ (blocked.getCurrentDelay(), single.getCurrentDelay());
}

// The reverb works through each host block in passes of its own: however the host cuts the
// stream, the output is the same to the bit. Settings are held, so no ramp steps per block,
// and the sweep is off: its LFO is written four samples at a time from each block's start.
TEST (PlateReverb, theOutputDoesNotDependOnHowTheHostCutsBlocks)
{
    // Noise fills only the first 3000 samples of each channel, so most of the 24000 samples are
    // the reverb's tail. 700 is both the prepared maximum and the largest block any pattern uses.
    constexpr int maxBlock = 700, total = 24000;
    juce::AudioBuffer<float> input (2, total);
    juce::Random random (5);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < total; ++i)
            input.setSample (ch, i, i < 3000 ? random.nextFloat() - 0.5f : 0.0f);

    // Each render builds a fresh reverb with the same settings, so runs differ only in where the
    // blocks are cut. The pattern cycles through k and the last block is trimmed to what remains:
    // with { 512 }, 24000 samples end in a block of 448.
    auto render = [&] (std::initializer_list<int> blockPattern)
    {
        QoPlateReverb reverb;
        reverb.setDecay (0.9f);
        reverb.setModRateDep (3.0f, 0.0f);
        reverb.prepare ({ 48000.0, (juce::uint32) maxBlock, 2 });
        auto output = input;
        for (int start = 0, k = 0; start < total; ++k)
        {
            const auto n = juce::jmin (total - start, *(blockPattern.begin() + k % (int) blockPattern.size()));
            juce::dsp::AudioBlock<float> block (output.getArrayOfWritePointers(), 2, (size_t) start, (size_t) n);
            reverb.process (juce::dsp::ProcessContextReplacing<float> (block));
            start += n;
        }
        return output;
    };
    // The 512-sample run is the reference. The irregular pattern, with single samples and lengths
    // just either side of 256, and the 700-sample run must match it sample for sample in both
    // channels.
    const auto whole = render ({ 512 });
    for (const auto& cut : { render ({ 1, 7, 300, 700, 64, 255, 257, 3 }), render ({ 700 }) })
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < total; ++i)
                ASSERT_EQ (cut.getSample (ch, i), whole.getSample (ch, i)) << "channel " << ch << " sample " << i;
    EXPECT_GT (whole.getMagnitude (0, 20000, 4000), 1.0e-3f); // still ringing: the loop was exercised
}

TEST (PlateReverb, decayAndDampingMappings)
{
    // Prepared at 44.1 kHz, the tank starts with a 6500 Hz damping cutoff before any setDamp.
    DattoroTank tank;
    tank.prepare ({ 44100.0, 64, 2 });
    EXPECT_EQ (tank.getDampingCutoff(), 6500.0f);
    juce::AudioBuffer<float> b (2, 64);
    struct Case { float decay, gain; };
    // Each decay setting gets 40 empty 64-sample blocks before the gain is read, and the gain must
    // have settled by then. 0 maps to a loop gain of 0.11 and 1 to 0.9995. 3 gives no more than 1
    // does.
    for (auto c : { Case { 0.0f, 0.11f }, Case { 1.0f, 0.9995f }, Case { 3.0f, 0.9995f } })
    {
        tank.setDecay (c.decay);
        for (int i = 0; i < 40; ++i)
        {
            b.clear();
            juce::dsp::AudioBlock<float> block (b);
            tank.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        EXPECT_NEAR (tank.getDecay(), c.gain, 1.0e-4f) << c.decay;
    }

    // Damping moves through updateParams, called 40 times per setting. 1 brings the cutoff to
    // about 2000 Hz and 0 to about 14000 Hz, each within 20 Hz.
    for (auto [damp, cutoff] : { std::pair { 1.0f, 2000.0f }, std::pair { 0.0f, 14000.0f } })
    {
        tank.setDamp (damp);
        for (int i = 0; i < 40; ++i)
            tank.updateParams();
        EXPECT_NEAR (tank.getDampingCutoff(), cutoff, 20.0f) << damp;
    }

    // At 22.05 kHz the brightest damping stays below Nyquist.
    DattoroTank low;
    // At 22.05 kHz the 14000 Hz reached at 44.1 kHz would lie past Nyquist at 11025 Hz. Here the
    // cutoff must stay at or below 0.45 of the rate, 9922.5 Hz.
    low.prepare ({ 22050.0, 64, 2 });
    low.setDamp (0.0f);
    for (int i = 0; i < 40; ++i)
        low.updateParams();
    EXPECT_LE (low.getDampingCutoff(), 0.45f * 22050.0f);
}

TEST (PlateReverb, anImpulseRingsInStereoAndDies)
{
    // The reverb is fully wet with no pre-delay and a short decay of 0.3. This lets the tail fall
    // away within 400 blocks of 512 samples, about 4.3 s at 48 kHz. Pre-delay is set after
    // prepare.
    QoPlateReverb reverb;
    reverb.setMix (1.0f);
    reverb.prepare ({ 48000.0, 512, 2 });
    reverb.setPreDelay (0.0f);
    reverb.setDecay (0.3f);
    juce::AudioBuffer<float> b (2, 512);
    std::array<float, 2> early {}, late {};
    float sides = 0.0f; // the right channel is its own mix of taps, not a copy of the left
    // Blocks 0 to 39, the first 20480 samples, give each channel's early peak. Blocks 381 to 399
    // give its late peak, which must be more than 60 dB below the early one.
    for (int blockIndex = 0; blockIndex < 400; ++blockIndex)
    {
        b.clear();
        if (blockIndex == 0)
            b.setSample (0, 0, 1.0f), b.setSample (1, 0, 1.0f);
        juce::dsp::AudioBlock<float> block (b);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (block));
        for (int ch = 0; ch < 2; ++ch)
        {
            if (blockIndex < 40)
                early[(size_t) ch] = juce::jmax (early[(size_t) ch], b.getMagnitude (ch, 0, 512));
            if (blockIndex > 380)
                late[(size_t) ch] = juce::jmax (late[(size_t) ch], b.getMagnitude (ch, 0, 512));
        }
        if (blockIndex < 40)
            for (int i = 0; i < 512; ++i)
                sides = juce::jmax (sides, std::abs (b.getSample (0, i) - b.getSample (1, i)));
    }
    for (size_t ch = 0; ch < 2; ++ch)
    {
        EXPECT_GT (early[ch], 0.01f) << "channel " << ch;
        EXPECT_LT (late[ch], early[ch] * 1.0e-3f) << "channel " << ch;
    }
    // The largest early left-right difference must exceed a tenth of the right channel's early
    // peak.
    EXPECT_GT (sides, 0.1f * early[1]);
}

TEST (GrainShifter, tuneAndSizeMappings)
{
    // The tune targets fit the pitch ratio minus one. +12 semitones is a ratio of 2, giving a
    // target near 1, and -12 is a ratio of 0.5, giving near -0.5. Grain size maps 0 to 0.015 and 1
    // to 0.09. Both targets are read before prepare.
    QoGrainShifter shifter;
    shifter.setTune (12.0f);
    EXPECT_NEAR (shifter.getTuneTarget(), 0.9999945f, 1.0e-6f);
    shifter.setTune (-12.0f);
    EXPECT_NEAR (shifter.getTuneTarget(), -0.4999986f, 1.0e-6f);
    shifter.setGrainSize (1.0f);
    EXPECT_NEAR (shifter.getGrainSizeTarget(), 0.09f, 1.0e-6f);
    shifter.setGrainSize (0.0f);
    EXPECT_NEAR (shifter.getGrainSizeTarget(), 0.015f, 1.0e-6f);
    // At 44.1 kHz both shifters hold 11025 samples of delay, a quarter of the rate. The first
    // shifter's window gives about 0.812 at 0.25.
    shifter.prepare ({ 44100.0, 256, 2 });
    EXPECT_EQ (shifter.getMaxDelaySamples(), 11025);
    EXPECT_NEAR (shifter.window (0.25f), 0.812252f, 1.0e-3f);

    QoGrainShifter2 second;
    second.prepare ({ 44100.0, 256, 2 });
    EXPECT_EQ (second.getRingLength(), 11025);
    // Full pitch randomness maps to 0.1.
    second.setPtchRnd (1.0f);
    EXPECT_FLOAT_EQ (second.getPitchRandom(), 0.1f);
}

namespace
{
/** Dominant frequency of a sine after a unit, from its zero crossings. */
float shiftedFrequency (juce::dsp::ProcessorBase& shifter, float hz, double rate)
{
    // One second of sine at the given rate is processed in place in 256-sample sub-blocks. The
    // last one is shorter when the rate is not a multiple of 256: at 48 kHz it is 128 samples.
    const int n = (int) rate;
    juce::AudioBuffer<float> b (1, n);
    for (int i = 0; i < n; ++i)
        b.setSample (0, i, std::sin (juce::MathConstants<float>::twoPi * hz * (float) i / (float) rate));
    for (int start = 0; start < n; start += 256)
    {
        juce::dsp::AudioBlock<float> block (b);
        auto sub = block.getSubBlock ((size_t) start, (size_t) juce::jmin (256, n - start));
        shifter.process (juce::dsp::ProcessContextReplacing<float> (sub));
    }
    // Only the second half-second is counted, past the shifter's start-up. Each cycle crosses zero
    // twice, so crossings / 2 / 0.5 s is the frequency: 600 crossings give 600 Hz.
    int crossings = 0;
    for (int i = n / 2 + 1; i < n; ++i)
        crossings += (b.getSample (0, i - 1) < 0.0f) != (b.getSample (0, i) < 0.0f);
    return (float) crossings / 2.0f / 0.5f;
}
} // namespace

TEST (GrainShifter, bothShiftersMoveThePitchByTheirRatio)
{
    // The settings are repeated after prepare so they are in force whatever prepare does to them.
    // A 300 Hz sine raised an octave must read 600 Hz within 30 Hz.
    QoGrainShifter first;
    first.setGrainSize (0.5f);
    first.setTune (12.0f);
    first.prepare ({ 48000.0, 256, 1 });
    first.setGrainSize (0.5f);
    first.setTune (12.0f);
    EXPECT_NEAR (shiftedFrequency (first, 300.0f, 48000.0), 600.0f, 30.0f);

    // The second shifter is tuned only before prepare and must bring 600 Hz down an octave to 300
    // Hz.
    QoGrainShifter2 second;
    second.setTune (-12.0f);
    second.prepare ({ 48000.0, 256, 1 });
    EXPECT_NEAR (shiftedFrequency (second, 600.0f, 48000.0), 300.0f, 30.0f);
}
