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

TEST (PlateReverb, lengthsAtFortyFourAndFortyEightKilohertz)
{
    struct Case
    {
        double rate;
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

    DattoroDiffuser diffuser;
    diffuser.prepare ({ 48000.0, 256, 2 });
    EXPECT_EQ (diffuser.calcAndGetPreDelaySamp (1.0f), 23975);
    EXPECT_EQ (diffuser.calcAndGetPreDelaySamp (0.0f), 0);
}

TEST (PlateReverb, allPassImpulseAndModulatedSweep)
{
    APF_For_Reverb apf;
    apf.setGain (0.5f);
    apf.setDelayTime (10.0f / 1000.0f);
    apf.setSampleRate (1000.0f);
    apf.makeDelayLine();
    EXPECT_EQ (apf.processSample (1.0f), 0.5f);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ (apf.processSample (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (apf.processSample (0.0f), 0.75f); // (1 - g^2) from L samples later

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

// The tank's loop runs on local copies of the parts' state (Run) and reads the modulated
// taps three at a time: both must give the per-sample methods' values to the bit, across
// the all-pass's delay updates and at a tap swept to the ring's full length.
TEST (PlateReverb, runsMatchThePerSampleMethodsBitForBit)
{
    ModulatedAPF_For_Reverb single, looped;
    APF_For_Reverb plainSingle, plainLooped;
    for (auto* m : { &single, &looped })
    {
        m->setGain (0.7f);
        m->setSampleRate (48000.0f);
        m->setDelayTime (683.0f / 48000.0f);
        m->makeDelayLine();
    }
    for (auto* a : { &plainSingle, &plainLooped })
    {
        a->setGain (0.51f);
        a->setSampleRate (48000.0f);
        a->setDelayTime (1801.0f / 48000.0f);
        a->makeDelayLine();
    }
    QoModMtapDelay delay;
    delay.configure (100, { 100, 60, 3, 0 });
    delay.configureModulation ({ 100.0f, 60.0f, 3.0f, 0.0f }, { 20.0f, 20.0f, 2.5f, 0.0f });

    juce::Random random (3);
    auto run = looped.beginRun();
    auto plainRun = plainLooped.beginRun();
    for (int i = 0; i < 5000; ++i)
    {
        const auto x = random.nextFloat() - 0.5f;
        ASSERT_EQ (run.processSample (x), single.processSample (x)) << i;
        ASSERT_EQ (plainRun.processSample (x), plainSingle.processSample (x)) << i;

        // lfo 0 puts tap 0 at the full length; 1 puts tap 2 below its one-sample floor.
        const auto lfo = i % 7 == 0 ? 0.0f : random.nextFloat();
        alignas (16) float taps[4];
        _mm_store_ps (taps, QoModMtapDelay::readModTaps3 (delay.beginRun(), delay.getTapPositions(), delay.getTapDepths(), i % 11 == 0 ? 1.0f : lfo));
        for (int t = 0; t < 3; ++t)
            ASSERT_EQ (taps[t], delay.readModTap (t, i % 11 == 0 ? 1.0f : lfo)) << i << " tap " << t;
        delay.write (x);
    }
    looped.finishRun (run);
    EXPECT_EQ (looped.getCurrentDelay(), single.getCurrentDelay());
    EXPECT_EQ (looped.processSample (0.25f), single.processSample (0.25f));
}

TEST (PlateReverb, decayAndDampingMappings)
{
    DattoroTank tank;
    tank.prepare ({ 44100.0, 64, 2 });
    EXPECT_EQ (tank.getDampingCutoff(), 6500.0f);
    juce::AudioBuffer<float> b (2, 64);
    struct Case { float decay, gain; };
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

    for (auto [damp, cutoff] : { std::pair { 1.0f, 2000.0f }, std::pair { 0.0f, 14000.0f } })
    {
        tank.setDamp (damp);
        for (int i = 0; i < 40; ++i)
            tank.updateParams();
        EXPECT_NEAR (tank.getDampingCutoff(), cutoff, 20.0f) << damp;
    }

    // At 22.05 kHz the brightest damping stays below Nyquist.
    DattoroTank low;
    low.prepare ({ 22050.0, 64, 2 });
    low.setDamp (0.0f);
    for (int i = 0; i < 40; ++i)
        low.updateParams();
    EXPECT_LE (low.getDampingCutoff(), 0.45f * 22050.0f);
}

TEST (PlateReverb, anImpulseRingsInStereoAndDies)
{
    QoPlateReverb reverb;
    reverb.setMix (1.0f);
    reverb.prepare ({ 48000.0, 512, 2 });
    reverb.setPreDelay (0.0f);
    reverb.setDecay (0.3f);
    juce::AudioBuffer<float> b (2, 512);
    std::array<float, 2> early {}, late {};
    float sides = 0.0f; // the right channel is its own mix of taps, not a copy of the left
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
    EXPECT_GT (sides, 0.1f * early[1]);
}

TEST (GrainShifter, tuneAndSizeMappings)
{
    QoGrainShifter shifter;
    shifter.setTune (12.0f);
    EXPECT_NEAR (shifter.getTuneTarget(), 0.9999945f, 1.0e-6f);
    shifter.setTune (-12.0f);
    EXPECT_NEAR (shifter.getTuneTarget(), -0.4999986f, 1.0e-6f);
    shifter.setGrainSize (1.0f);
    EXPECT_NEAR (shifter.getGrainSizeTarget(), 0.09f, 1.0e-6f);
    shifter.setGrainSize (0.0f);
    EXPECT_NEAR (shifter.getGrainSizeTarget(), 0.015f, 1.0e-6f);
    shifter.prepare ({ 44100.0, 256, 2 });
    EXPECT_EQ (shifter.getMaxDelaySamples(), 11025);
    EXPECT_NEAR (shifter.window (0.25f), 0.812252f, 1.0e-3f);

    QoGrainShifter2 second;
    second.prepare ({ 44100.0, 256, 2 });
    EXPECT_EQ (second.getRingLength(), 11025);
    second.setPtchRnd (1.0f);
    EXPECT_FLOAT_EQ (second.getPitchRandom(), 0.1f);
}

namespace
{
/** Dominant frequency of a sine after a unit, from its zero crossings. */
float shiftedFrequency (juce::dsp::ProcessorBase& shifter, float hz, double rate)
{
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
    int crossings = 0;
    for (int i = n / 2 + 1; i < n; ++i)
        crossings += (b.getSample (0, i - 1) < 0.0f) != (b.getSample (0, i) < 0.0f);
    return (float) crossings / 2.0f / 0.5f;
}
} // namespace

TEST (GrainShifter, bothShiftersMoveThePitchByTheirRatio)
{
    QoGrainShifter first;
    first.setGrainSize (0.5f);
    first.setTune (12.0f);
    first.prepare ({ 48000.0, 256, 1 });
    first.setGrainSize (0.5f);
    first.setTune (12.0f);
    EXPECT_NEAR (shiftedFrequency (first, 300.0f, 48000.0), 600.0f, 30.0f);

    QoGrainShifter2 second;
    second.setTune (-12.0f);
    second.prepare ({ 48000.0, 256, 1 });
    EXPECT_NEAR (shiftedFrequency (second, 600.0f, 48000.0), 300.0f, 30.0f);
}
