#include "unit/support/EngineTestRig.h"
#include "engine/Filter_EngineHandler.h"

#include <gtest/gtest.h>

using TestSignals::amplitudeAt;
using TestSignals::sine;

namespace
{
constexpr double fs = 48000.0;

/** Sum of low sines: the oversampler's delay there is its reported latency. */
float lowTones (int, int i)
{
    return sine (110.0, fs, i, 0.1f) + sine (347.0, fs, i, 0.1f) + sine (1013.0, fs, i, 0.1f);
}

juce::AudioBuffer<float> toneBuffer (int numSamples)
{
    juce::AudioBuffer<float> b (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            b.setSample (ch, i, lowTones (ch, i));
    return b;
}
} // namespace

TEST (MainFilterUnit, reportedLatencyIsTheOutputsRealDelayForEveryFilterType)
{
    struct Case { int filterType; bool oversampled; };
    const Case cases[] { { 0, true }, { 1, false }, { 2, true }, { 3, false }, { 4, false }, { 5, false }, { 9, true }, { -1, true } };
    for (const auto& c : cases)
    {
        EngineTestRig rig (fs, 512);
        rig.set ("A0_e0", (float) c.filterType);
        rig.set ("A0_f0", 1.0f);
        rig.engine.prepare ({ fs, 512, 2 });
        const auto reported = rig.engine.getLatencySamples();
        EXPECT_EQ (reported > 0, c.oversampled) << "type " << c.filterType << " at prepare";

        const auto input = toneBuffer (16384);
        auto out = input;
        rig.process (out, 512);
        EXPECT_EQ (rig.engine.getLatencySamples(), reported) << "type " << c.filterType;
        // The open SVF and Dual pass the tones delayed; the other engines reshape them.
        if (c.oversampled)
        {
            EXPECT_EQ (TestSignals::bestLag (input, out, 0, 16, 8192), reported) << "type " << c.filterType;
        }
    }
}

TEST (MainFilterUnit, latencyFollowsFilterTypeChanges)
{
    EngineTestRig rig;
    const auto svfLatency = rig.engine.getLatencySamples();
    ASSERT_GT (svfLatency, 0);

    const auto silence = [] (int, int) { return 0.0f; };
    struct Step { int filterType; int latency; };
    for (const auto& step : { Step { 3, 0 }, Step { 2, svfLatency }, Step { 42, svfLatency }, Step { 5, 0 }, Step { 0, svfLatency } })
    {
        rig.set ("A0_e0", (float) step.filterType);
        rig.render (64, 64, silence);
        EXPECT_EQ (rig.engine.getLatencySamples(), step.latency) << "type " << step.filterType;
    }
}

TEST (MainFilterUnit, partialMixAddsDryAndWetInPhase)
{
    // Open filter, equal mix: dry and wet add with the 3 dB rule, no comb-filter notches.
    for (const int filterType : { 0, 2 })
    {
        EngineTestRig rig;
        rig.set ("A0_e0", (float) filterType);
        rig.set ("A0_f0", 0.5f);
        rig.set ("A1_f0", 0.0f);
        for (const double hz : { 200.0, 2000.0, 5000.0, 9000.0 })
        {
            const auto out = rig.render (24000, 512, [hz] (int, int i) { return sine (hz, fs, i, 0.01f); });
            const auto gain = amplitudeAt (out, 0, hz, fs, 12000, 24000) / 0.01f;
            // Drive 0 still lifts small signals by 1.0278 per drive stage; the Dual has two.
            const float wetGain = filterType == 2 ? 1.0278f * 1.0278f : 1.0278f;
            EXPECT_NEAR (gain, 0.70711f * (1.0f + wetGain), 0.03f) << "type " << filterType << " at " << hz << " Hz";
        }
    }
}

TEST (MainFilterUnit, powerOffGivesTheInputDelayedByTheLatency)
{
    EngineTestRig rig;
    rig.set ("A0_f0", 1.0f);
    rig.set ("A1_a0", 0.2f); // a filter that would be heard
    rig.set ("A0_a0", 0.0f);
    const auto input = toneBuffer (8192);
    auto out = input;
    rig.process (out, 128);
    const auto latency = rig.engine.getLatencySamples();
    for (int i = 4096; i < 8192; ++i)
        ASSERT_NEAR (out.getSample (1, i), input.getSample (1, i - latency), 1.0e-5f) << i;
}

TEST (MainFilterUnit, powerOffStartsTheCopyWithAnEightMillisecondFadeIn)
{
    EngineTestRig rig;
    rig.set ("A0_a0", 0.0f);
    const auto out = rig.render (1024, 1024, [] (int, int) { return 0.5f; });
    const auto latency = rig.engine.getLatencySamples();
    // The copy ramps 0 -> 1 over 384 samples while the filter path's input is 0.
    ASSERT_LT (latency, 191);
    EXPECT_NEAR (out.getSample (0, 191), 0.5f * 192.0f / 384.0f, 0.01f);
    EXPECT_NEAR (out.getSample (0, 1000), 0.5f, 1.0e-4f);
}

TEST (MainFilterUnit, mixOfZeroStillLetsOneMillionthOfTheWetSignalThrough)
{
    EngineTestRig rig;
    rig.set ("A0_f0", 0.0f);
    rig.set ("A0_d0", 0.0f); // level 0 silences the wet path
    const auto input = toneBuffer (16384);
    auto out = input;
    rig.process (out, 512);
    const auto latency = rig.engine.getLatencySamples();
    const float dryGain = std::sqrt (1.0f - 0.000001f);
    for (int i = 12000; i < 16384; i += 97)
        EXPECT_NEAR (out.getSample (0, i), dryGain * input.getSample (0, i - latency), 1.0e-5f);
}

TEST (MainFilterUnit, panAndLevelActOnTheFilteredSignal)
{
    struct Case { float pan, level, left, right; };
    const Case cases[] {
        { 0.5f, 1.0f, 1.0f, 1.0f }, { 0.0f, 1.0f, 1.0f, 0.0f }, { 1.0f, 1.0f, 0.0f, 1.0f },
        { 0.25f, 1.0f, 1.0f, 0.5f }, { 0.5f, 0.25f, 0.25f, 0.25f }, { 0.5f, 0.0f, 0.0f, 0.0f },
    };
    // Measured against the open SVF's own gain at centre pan and full level.
    const auto gainsWith = [] (float pan, float level)
    {
        EngineTestRig rig;
        rig.set ("A0_f0", 1.0f);
        rig.set ("A1_f0", 0.0f);
        rig.filterData.filterPan.value = pan;
        rig.filterData.filterLevel.value = level;
        const auto out = rig.render (16384, 512, [] (int, int i) { return sine (500.0, fs, i, 0.2f); });
        return std::pair { amplitudeAt (out, 0, 500.0, fs, 8192, 16384), amplitudeAt (out, 1, 500.0, fs, 8192, 16384) };
    };
    const auto open = gainsWith (0.5f, 1.0f);
    for (const auto& c : cases)
    {
        const auto [left, right] = gainsWith (c.pan, c.level);
        EXPECT_NEAR (left / open.first, c.left, 0.002f) << c.pan << " " << c.level;
        EXPECT_NEAR (right / open.second, c.right, 0.002f) << c.pan << " " << c.level;
    }
}

TEST (MainFilterUnit, laneSwitchingFollowsTheLaneRecordOnlyWhileTheSequencerIsOn)
{
    struct Case { bool sequencerOn; int track; bool filtered; };
    const Case cases[] { { false, 3, true }, { true, 0, true }, { true, 3, false }, { true, 17, true } };
    for (const auto& c : cases)
    {
        EngineTestRig rig;
        rig.set ("A0_f0", 1.0f);
        rig.set ("A1_a0", 0.1f); // low cutoff: 5 kHz is filtered away
        rig.set ("A1_f0", 0.0f);
        rig.seqData.ctrlSeqOn = c.sequencerOn;
        rig.fxData.mainFilterTrack = c.track;
        // The sequencer's records say "off" in every lane: a switched unit fades to the dry copy.
        const auto out = rig.render (16384, 256, [] (int, int i) { return sine (5000.0, fs, i, 0.2f); });
        const auto gain = amplitudeAt (out, 0, 5000.0, fs, 8192, 16384) / 0.2f;
        if (c.filtered)
            EXPECT_LT (gain, 0.1f) << c.sequencerOn << " track " << c.track;
        else
            EXPECT_NEAR (gain, 1.0f, 0.01f) << c.sequencerOn << " track " << c.track;
    }
}

TEST (MainFilterUnit, laneRecordSwitchesAtItsSampleOffsetLimitedToTheBlock)
{
    // The unit alone, so a lane record can be handed to it. Both ramps start at 0: before
    // the offset nothing passes, from it the filter path's input rises by 1/384 per sample
    // while the copy stays silent. So the switched unit sounds like an unswitched one fed
    // that ramp (the open SVF, whatever its delay).
    struct Case { int offset; int firstRampedSample; };
    const Case cases[] { { 10, 10 }, { 70, 62 }, { -1, 0 }, { 0, 0 } };
    for (const auto& c : cases)
    {
        const auto run = [&c] (bool switched)
        {
            EngineTestRig rig;
            rig.set ("A0_f0", 1.0f);
            rig.set ("A1_f0", 0.0f);
            juce::AudioBuffer<float> copyStorage (2, 64);
            juce::dsp::AudioBlock<float> copyBlock (copyStorage);
            Filter_EngineHandler unit (FxIds::mainFilter, rig.filterData, rig.modData, rig.fxData, rig.seqData);
            unit.setModSigBlk (rig.modSigBlock);
            unit.setCopyBlk (copyBlock);
            unit.prepare ({ fs, 64, 2 });

            rig.seqData.ctrlSeqOn = switched;
            rig.fxData.mainFilterTrack = 1;
            rig.seqData.laneEvents[0] = { c.offset, true };
            juce::AudioBuffer<float> buffer (2, 64);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 64; ++i)
                {
                    const auto ramp = i < c.firstRampedSample ? 0.0f : (float) (i - c.firstRampedSample + 1) / 384.0f;
                    buffer.setSample (ch, i, switched ? 0.5f : 0.5f * ramp);
                }
            juce::dsp::AudioBlock<float> block (buffer);
            unit.process (juce::dsp::ProcessContextReplacing<float> (block));
            return buffer;
        };

        const auto switched = run (true);
        const auto rampFed = run (false);
        if (c.firstRampedSample < 32)
        {
            ASSERT_GT (rampFed.getMagnitude (0, 64), 0.001f) << "offset " << c.offset;
        }
        for (int i = 0; i < 64; ++i)
            ASSERT_NEAR (switched.getSample (0, i), rampFed.getSample (0, i), 1.0e-6f) << "offset " << c.offset << " sample " << i;
    }
}

TEST (MainFilterUnit, powerSwitchFadesBothWaysAndTheFilterSoundsAsBeforeOncePowerReturns)
{
    // Off from 0.25 s to 0.75 s, in 128-sample blocks; the always-on unit is the reference.
    // Switched on, the engine starts again through its own restart fade: the crossover's
    // band gates open over a quarter of a second, the other engines settle within 40 ms.
    constexpr int blockSize = 128, offAt = 94 * blockSize, onAt = 281 * blockSize, length = 375 * blockSize;
    struct Case { int filterType; float settleMs; };
    const Case cases[] { { 0, 40.0f }, { 1, 40.0f }, { 2, 40.0f }, { 3, 300.0f }, { 4, 40.0f }, { 5, 40.0f } };
    for (const auto& c : cases)
    {
        const auto render = [&c] (bool switched)
        {
            EngineTestRig rig;
            rig.set ("A0_e0", (float) c.filterType);
            rig.set ("A1_a0", 0.4f); // an SVF that reshapes the tones
            rig.set ("A1_b0", 0.5f);
            auto buffer = toneBuffer (length);
            EngineTestRig::Position stopped;
            for (int start = 0; start < length; start += blockSize)
            {
                rig.set ("A0_a0", switched && start >= offAt && start < onAt ? 0.0f : 1.0f);
                auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock ((size_t) start, blockSize);
                rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block), stopped);
            }
            return std::pair { buffer, rig.engine.getLatencySamples() };
        };
        const auto [out, latency] = render (true);
        const auto alwaysOn = render (false).first;
        const auto input = toneBuffer (length);

        const auto largestStep = [] (const juce::AudioBuffer<float>& b, int from, int to)
        {
            float largest = 0.0f;
            for (int i = from + 1; i < to; ++i)
                largest = juce::jmax (largest, std::abs (b.getSample (0, i) - b.getSample (0, i - 1)));
            return largest;
        };
        // The drive stage lifts small signals by 3 %; a click would be a step of the tones' size.
        const auto ownStep = 1.05f * juce::jmax (largestStep (input, 0, length), largestStep (alwaysOn, offAt - 4800, length));
        const auto ms = [] (float milliseconds) { return juce::roundToInt (milliseconds * 0.001f * (float) fs); };
        for (const auto at : { offAt, onAt })
            EXPECT_LE (largestStep (out, at - ms (10.0f), at + ms (100.0f)), ownStep) << "type " << c.filterType << " at " << at;

        for (int i = offAt + ms (60.0f); i < onAt; ++i)
            ASSERT_EQ (out.getSample (0, i), input.getSample (0, i - latency)) << "type " << c.filterType << " off, " << i;
        for (int i = onAt + ms (c.settleMs); i < length; ++i)
            ASSERT_NEAR (out.getSample (0, i), alwaysOn.getSample (0, i), 1.0e-4f) << "type " << c.filterType << " on, " << i;
    }
}

TEST (MainFilterUnit, aLaneKeepsTheEngineRunningSoItsStateCarriesAcrossSteps)
{
    // A lane holds the unit off for 0.3 s, then on. The engine must have run all along:
    // the output is an unswitched unit's fed the same input ramps, plus the delayed copy at
    // its ramped gain. An engine restarted at the step would glide its cutoff up from 20 Hz.
    constexpr int blockSize = 64, onBlock = 225, numBlocks = onBlock + 40, rampSamples = 384;
    const auto tone = [] (int i) { return sine (700.0, fs, i, 0.4f); };
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    const auto run = [&] (bool switched, std::vector<float>& copyGains)
    {
        EngineTestRig rig;
        rig.set ("A0_f0", 1.0f);
        rig.set ("A1_a0", 0.3f); // the default glide, toward a cutoff the tone is shaped by
        juce::AudioBuffer<float> copyStorage (2, blockSize);
        juce::dsp::AudioBlock<float> copyBlock (copyStorage);
        Filter_EngineHandler unit (FxIds::mainFilter, rig.filterData, rig.modData, rig.fxData, rig.seqData);
        unit.setModSigBlk (rig.modSigBlock);
        unit.setCopyBlk (copyBlock);
        unit.prepare ({ fs, blockSize, 2 });
        rig.seqData.ctrlSeqOn = switched;
        rig.fxData.mainFilterTrack = 1;

        Ramp processed, copy;
        for (auto* ramp : { &processed, &copy })
            ramp->reset (rampSamples);
        copy.setTargetValue (1.0f);
        std::vector<float> out;
        for (int b = 0; b < numBlocks; ++b)
        {
            rig.seqData.laneEvents[0] = { -1, b >= onBlock };
            if (b == onBlock)
            {
                processed.setTargetValue (1.0f);
                copy.setTargetValue (0.0f);
            }
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int i = 0; i < blockSize; ++i)
            {
                const auto n = b * blockSize + i;
                const auto gain = processed.getNextValue();
                copyGains.push_back (copy.getNextValue());
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, switched ? tone (n) : gain * tone (n));
            }
            juce::dsp::AudioBlock<float> block (buffer);
            unit.process (juce::dsp::ProcessContextReplacing<float> (block));
            for (int i = 0; i < blockSize; ++i)
                out.push_back (buffer.getSample (0, i));
        }
        return std::pair { out, unit.getNumLatency() };
    };

    std::vector<float> copyGains, notNeeded;
    const auto [switched, latency] = run (true, copyGains);
    const auto rampFed = run (false, notNeeded).first;
    for (int n = onBlock * blockSize - 100; n < numBlocks * blockSize; ++n)
        ASSERT_NEAR (switched[(size_t) n], rampFed[(size_t) n] + copyGains[(size_t) n] * tone (n - latency), 1.0e-5f) << "sample " << n;
}
