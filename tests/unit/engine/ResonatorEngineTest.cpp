#include "EngineUnderTest.h"
#include "engine/Filter_ResonatorEngine.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fs = 48000.0;
constexpr int blockSize = 256;

double noteHz (double note) { return 440.0 * std::pow (2.0, (note - 69.0) / 12.0); }

struct ResonatorRig : EngineUnderTest<Filter_ResonatorEngine>
{
    ResonatorRig() : EngineUnderTest (fs, 512)
    {
        for (int k = 0; k < 5; ++k)
            setVoiceOn (k, false);
    }

    void setVoiceOn (int voice, bool on) { set ("A6_a" + juce::String (voice), on ? 1.0f : 0.0f); }
    /** Letters b..e for voice 0, f..i for voice 1, ...: note, fine, pan, level. */
    void setVoice (int voice, int field, float value)
    {
        set (juce::String ("A6_") + (char) ('b' + 4 * voice + field) + "0", value);
    }

    juce::AudioBuffer<float> renderImpulseAt (int numSamples, int impulseSample)
    {
        return render (numSamples, blockSize, [=] (int, int i) { return i == impulseSample ? 1.0f : 0.0f; });
    }
};

enum VoiceField { note, fine, pan, level };

/** The same noise on every channel. */
juce::AudioBuffer<float> noiseInput (int numChannels, int numSamples)
{
    juce::Random random (3);
    juce::AudioBuffer<float> input (numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = random.nextFloat() - 0.5f;
        for (int ch = 0; ch < numChannels; ++ch)
            input.setSample (ch, i, x);
    }
    return input;
}

/** A string on its own on note 69, decay control 0.4 and damping 0.3, fed the input in
    the rig's blocks. */
juce::AudioBuffer<float> loneString (const juce::AudioBuffer<float>& input)
{
    QoPluckResonator2 string;
    string.prepare ({ fs, 512, (juce::uint32) input.getNumChannels() });
    string.reset();
    auto output = input;
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        auto block = juce::dsp::AudioBlock<float> (output).getSubBlock ((size_t) start, blockSize);
        string.setDacay (2.49999f * 0.4f + 0.00001f);
        string.setDampen (0.3f);
        string.setMidiNote (69, 0.0f);
        string.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    return output;
}

/** Least-squares factor from a reference channel to an output channel over [start, end). */
float factorBetween (const float* reference, const float* output, int start, int end)
{
    double cross = 0.0, power = 0.0;
    for (int i = start; i < end; ++i)
    {
        cross += (double) reference[i] * output[i];
        power += (double) reference[i] * reference[i];
    }
    return (float) (cross / power);
}
} // namespace

TEST (ResonatorEngine, voicesPlayTheBaseNoteAndItsIntervals)
{
    // Voice 1 plays 12 + its value (at most 72); the others 24 semitones below their value,
    // within two octaves, above voice 1. Source 1 is held at 0.5.
    struct Case { float baseValue, baseDepth, intervalValue, intervalDepth, fineValue; int baseNote, voiceNote; float fineSemitones; };
    const Case cases[] {
        { 36.0f, 0.0f, 31.0f, 0.0f, 0.5f, 48, 55, 0.0f },  { 36.0f, 0.0f, 0.0f, 0.0f, 0.5f, 48, 24, 0.0f },
        { 36.0f, 0.0f, 48.0f, 0.0f, 0.5f, 48, 72, 0.0f },  { 60.0f, 0.0f, 24.0f, 0.0f, 0.5f, 72, 72, 0.0f },
        { 90.0f, 0.0f, 70.0f, 0.0f, 0.5f, 72, 96, 0.0f },  { 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 12, 0, 0.0f },
        { 36.0f, 1.0f, 24.0f, 0.0f, 0.5f, 66, 66, 0.0f },  { 36.0f, 0.0f, 24.0f, -1.0f, 0.5f, 48, 36, 0.0f },
        { 36.0f, 0.0f, 31.0f, 0.0f, 0.0f, 48, 55, -1.0f }, { 36.0f, 0.0f, 31.0f, 0.0f, 1.0f, 48, 55, 1.0f },
    };
    for (const auto& c : cases)
    {
        ResonatorRig rig;
        rig.holdSource (1, 0.5f);
        rig.setVoice (0, note, c.baseValue);
        rig.set ("A6_b1", 1.0f);
        rig.set ("A6_b2", c.baseDepth);
        rig.setVoice (3, note, c.intervalValue);
        rig.set ("A6_n1", 1.0f);
        rig.set ("A6_n2", c.intervalDepth);
        rig.setVoice (3, fine, c.fineValue);
        rig.render (blockSize, blockSize, [] (int, int) { return 0.0f; });

        const auto& engine = rig.engine;
        EXPECT_NEAR (engine.getVoice (0).resonator.getFrequencyHz(), noteHz (c.baseNote), 1.0e-4 * noteHz (c.baseNote))
            << "base value " << c.baseValue;
        const auto expected = noteHz (c.voiceNote + c.fineSemitones);
        EXPECT_NEAR (engine.getVoice (3).resonator.getFrequencyHz(), expected, 1.0e-4 * expected)
            << "base value " << c.baseValue << " interval value " << c.intervalValue;
    }
}

TEST (ResonatorEngine, eachVoiceIsItsStringPannedAndLevelledThenTheSumIsScaled)
{
    // Output = 0.12 x out level x (pan law x voice level x string), against a lone string
    // driven the same way. The pan law is JUCE's square-root rule with its 3 dB boost:
    // unity at the centre, sqrt 2 on the side turned to.
    constexpr float centre = 1.0f;
    constexpr float side = 1.41421356f;
    struct Case { float pan, level, outLevel, left, right; };
    const Case cases[] {
        { 0.5f, 0.5f, 0.5f, centre, centre },
        { 0.0f, 0.5f, 0.5f, side, 0.0f },
        { 1.0f, 0.5f, 0.5f, 0.0f, side },
        { 0.5f, 0.0f, 0.5f, centre * 0.25119f, centre * 0.25119f },
        { 0.5f, 1.0f, 0.5f, centre * 3.98107f, centre * 3.98107f },
        { 0.5f, 0.5f, 0.0f, centre * 0.25119f, centre * 0.25119f },
        { 0.5f, 0.5f, 1.0f, centre * 3.98107f, centre * 3.98107f },
    };
    for (const auto& c : cases)
    {
        ResonatorRig rig;
        rig.setVoiceOn (2, true);
        rig.setVoice (0, note, 45.0f);     // base note 57
        rig.setVoice (2, note, 36.0f);     // a fifth up: note 69
        rig.setVoice (2, pan, c.pan);
        rig.setVoice (2, level, c.level);
        rig.set ("A6_z0", c.outLevel);
        rig.set ("A6_x0", 0.4f);
        rig.set ("A6_y0", 0.3f);

        const auto input = noiseInput (2, 188 * blockSize);
        const auto reference = loneString (input);
        auto output = input;
        rig.process (output, blockSize);

        // After the 50 ms level ramps.
        const auto end = input.getNumSamples();
        const auto left = factorBetween (reference.getReadPointer (0), output.getReadPointer (0), 9600, end);
        const auto right = factorBetween (reference.getReadPointer (1), output.getReadPointer (1), 9600, end);
        EXPECT_NEAR (left, 0.12f * c.left, 0.12f * 1.0e-3f) << c.pan << " " << c.level << " " << c.outLevel;
        EXPECT_NEAR (right, 0.12f * c.right, 0.12f * 1.0e-3f) << c.pan << " " << c.level << " " << c.outLevel;
    }
}

TEST (ResonatorEngine, panAndLevelGlideSampleBySampleOverFiftyMillisecondsAndMonoIsNotPanned)
{
    // A voice turned hard left and up to full level: from the next block its factors move
    // linearly, every sample, to sqrt 2 and 3.98107 over 2400 samples. A mono output gets
    // the level alone.
    constexpr int changeAt = 40 * blockSize;
    constexpr int rampSamples = 2400;
    for (const auto numChannels : { 2, 1 })
    {
        ResonatorRig rig;
        rig.setVoiceOn (2, true);
        rig.setVoice (0, note, 45.0f);
        rig.setVoice (2, note, 36.0f);
        rig.setVoice (2, pan, 0.5f);
        rig.setVoice (2, level, 0.5f);
        rig.set ("A6_x0", 0.4f);
        rig.set ("A6_y0", 0.3f);

        const auto input = noiseInput (numChannels, 60 * blockSize);
        const auto reference = loneString (input);
        auto output = input;
        juce::AudioBuffer<float> before (output.getArrayOfWritePointers(), numChannels, changeAt);
        rig.process (before, blockSize);
        rig.setVoice (2, pan, 0.0f);
        rig.setVoice (2, level, 1.0f);
        juce::AudioBuffer<float> after (output.getArrayOfWritePointers(), numChannels, changeAt, output.getNumSamples() - changeAt);
        rig.process (after, blockSize);

        // The ramps step in float: allow for their rounding over 2400 steps.
        const auto tolerance = 1.0e-3f * 0.12f * 3.98107f * reference.getMagnitude (0, output.getNumSamples());
        for (int i = changeAt - 100; i < output.getNumSamples(); ++i)
        {
            const auto progress = (float) juce::jlimit (0, rampSamples, i - changeAt + 1) / (float) rampSamples;
            const auto levelFactor = 1.0f + progress * (3.98107f - 1.0f);
            const float panFactors[] { 1.0f + progress * (1.41421356f - 1.0f), 1.0f - progress };
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const auto panFactor = numChannels == 2 ? panFactors[ch] : 1.0f;
                const auto expected = 0.12f * reference.getSample (ch, i) * panFactor * levelFactor;
                ASSERT_NEAR (output.getSample (ch, i), expected, tolerance)
                    << numChannels << " channels, channel " << ch << ", " << i - changeAt << " samples after the change";
            }
        }
    }
}

TEST (ResonatorEngine, decayControlSetsTheTimeOfASixtyDecibelFall)
{
    // The loop's high-pass takes its own share per round trip at any decay setting, so the
    // decay time shows in the difference between two settings: over 0.5 s a tone decaying
    // in 1.25 s falls 24 dB, one decaying in 2.5 s 12 dB. The string's loop gain ramps in
    // over 48 blocks first.
    const auto ringAfterImpulse = [] (float decay, int fromSample)
    {
        ResonatorRig rig;
        rig.setVoiceOn (0, true);
        rig.setVoice (0, note, 57.0f); // note 69
        rig.set ("A6_x0", decay);
        rig.set ("A6_y0", 1.0f);       // undamped
        const auto out = rig.renderImpulseAt (62000, 19200);
        return TestSignals::amplitudeAt (out, 0, 440.0, fs, fromSample, fromSample + 4800);
    };
    const auto fallOverHalfASecond = [&] (float decay)
    {
        return juce::Decibels::gainToDecibels (ringAfterImpulse (decay, 52800) / ringAfterImpulse (decay, 28800));
    };
    EXPECT_NEAR (fallOverHalfASecond (0.5f) - fallOverHalfASecond (1.0f), -12.0f, 0.5f);
    EXPECT_GT (ringAfterImpulse (0.5f, 28800), 1.0e-5f);
    EXPECT_LT (ringAfterImpulse (0.0f, 28800), 1.0e-7f) << "a decay of 10 microseconds leaves nothing";
}

TEST (ResonatorEngine, inputFilterShapesWhatReachesTheStringsOnlyWhenOn)
{
    // A voice on note 48 fed its own pitch; a 1.9 kHz high- or band-pass keeps most of it away.
    struct Case { bool on; int type; float cutoff; float minRatio, maxRatio; };
    const Case cases[] {
        { false, 1, 0.5f, 0.999f, 1.001f }, { true, 0, 1.0f, 0.95f, 1.01f },
        { true, 1, 0.5f, 0.0f, 0.02f },     { true, 2, 0.5f, 0.0f, 0.15f },
    };
    const auto toneLevel = [] (bool on, int type, float cutoff)
    {
        ResonatorRig rig;
        rig.setVoiceOn (0, true);
        rig.setVoice (0, note, 36.0f);
        rig.set ("A6_v0", on ? 1.0f : 0.0f);
        rig.set ("A6_v1", (float) type);
        rig.set ("A6_w0", cutoff);
        const auto out = rig.render (48000, blockSize, [] (int, int i) { return TestSignals::sine (130.8128, fs, i, 0.1f); });
        return TestSignals::amplitudeAt (out, 0, 130.8128, fs, 24000, 48000);
    };
    const auto unfiltered = toneLevel (false, 0, 1.0f);
    for (const auto& c : cases)
    {
        const auto ratio = toneLevel (c.on, c.type, c.cutoff) / unfiltered;
        EXPECT_GE (ratio, c.minRatio) << c.on << " type " << c.type;
        EXPECT_LE (ratio, c.maxRatio) << c.on << " type " << c.type;
    }
}

TEST (ResonatorEngine, cutoffControlSpansFiftyHertzToNearlyTenKilohertz)
{
    struct Case { float control; float hz; };
    for (const auto& c : { Case { 0.0f, 50.0f }, Case { 0.25f, 634.0f }, Case { 0.5f, 1868.0f }, Case { 0.75f, 4479.0f }, Case { 1.0f, 9989.65f } })
        EXPECT_NEAR (Filter_ResonatorEngine::cutoffFor (c.control), c.hz, 0.001f * c.hz) << c.control;

    ResonatorRig rig;
    rig.set ("A6_w0", 0.5f);
    rig.render (48 * blockSize, blockSize, [] (int, int) { return 0.0f; });
    EXPECT_NEAR (rig.engine.getInputFilterCutoff(), 1868.0f, 2.0f) << "the glide reaches the control's cutoff";
}

TEST (ResonatorEngine, withEveryVoiceOffTheWetSignalIsSilent)
{
    ResonatorRig rig;
    const auto out = rig.render (4096, blockSize, [] (int, int i) { return TestSignals::sine (440.0, fs, i, 0.5f); });
    EXPECT_EQ (out.getMagnitude (0, 4096), 0.0f);
}

TEST (ResonatorEngine, restartSoundsLikeAFreshEngineWithItsFadeInAndGlide)
{
    // The unit restarts an engine when the filter type comes back to it: the level fades
    // in from silence, the input filter glides in and the strings' feedback ramps in
    // again, as in a fresh engine.
    const auto setUp = [] (ResonatorRig& rig)
    {
        rig.setVoiceOn (0, true);
        rig.setVoice (0, note, 36.0f);
        rig.set ("A6_v0", 1.0f);  // input filter on
        rig.set ("A6_w0", 0.3f);
    };
    const auto programme = [] (int, int i) { return TestSignals::sine (330.0, fs, i, 0.3f); };

    ResonatorRig fresh;
    setUp (fresh);
    const auto expected = fresh.render (4096, blockSize, programme);

    ResonatorRig returning;
    setUp (returning);
    returning.render (24000, blockSize, programme);
    returning.engine.restart();
    const auto restarted = returning.render (4096, blockSize, programme);

    const auto peak = expected.getMagnitude (0, 4096);
    ASSERT_GT (peak, 1.0e-3f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_NEAR (restarted.getSample (ch, i), expected.getSample (ch, i), 1.0e-3f * peak) << "channel " << ch << " sample " << i;
}
