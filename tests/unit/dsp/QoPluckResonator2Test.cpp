/*
 * Checks the plucked-string resonator. It covers the frequency and delay length from a MIDI note
 * and fine tune, the decay and damping laws, and what prepare and a repeated note recompute. It
 * checks that an impulse rings at the pitch and reset silences it, and that damping dulls the
 * ringing. It also checks that a mono spec leaves channel 1 alone and that output stays finite at
 * extreme rates, notes and decays. processInBlocks runs two channel vectors through process in
 * blocks of at most 512 samples.
 */
#include "dsp/QoPluckResonator2.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
juce::dsp::ProcessSpec specAt (double rate, juce::uint32 channels = 2) { return { rate, 512, channels }; }

void processInBlocks (QoPluckResonator2& string, std::vector<float>& left, std::vector<float>& right)
{
    for (size_t start = 0; start < left.size(); start += 512)
    {
        const auto n = std::min ((size_t) 512, left.size() - start);
        float* channels[] = { left.data() + start, right.data() + start };
        juce::dsp::AudioBlock<float> block (channels, 2, n);
        string.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}
} // namespace

TEST (QoPluckResonator2, pitchGivesFrequencyAndDelayLength)
{
    struct Case { double rate; int note; float fine; float hz; float delay; };
    // The delay length is rate / frequency - 1: 44100 / 440 - 1 = 99.22727. Note 68 with fine 1
    // gives the same 440 Hz as note 69, so fine counts semitones.
    const Case cases[] = { { 44100.0, 69, 0.0f, 440.0f, 99.22727f },
                           { 44100.0, 48, 0.0f, 130.81277f, 336.12303f },
                           { 48000.0, 69, 0.0f, 440.0f, 108.09091f },
                           { 44100.0, 0, 0.0f, 8.175799f, 5392.9575f },
                           { 48000.0, 68, 1.0f, 440.0f, 108.09091f } };

    for (const auto& c : cases)
    {
        QoPluckResonator2 string;
        string.prepare (specAt (c.rate));
        string.setMidiNote (c.note, c.fine);
        EXPECT_NEAR (string.getFrequencyHz(), c.hz, c.hz * 5e-6f) << c.note;
        EXPECT_NEAR (string.getDelayLengthSamples(), c.delay, c.delay * 5e-6f) << c.note;
    }
}

TEST (QoPluckResonator2, decayAndDampingLaws)
{
    QoPluckResonator2 string;
    string.prepare (specAt (44100.0));
    string.setMidiNote (69, 0.0f);
    string.setDacay (1.0f);
    EXPECT_NEAR (string.getFeedback(), 0.98442f, 1e-5f);
    string.setDacay (0.0f);
    // Zero decay leaves a feedback below 1e-30, so the string stops ringing at once.
    EXPECT_LT (string.getFeedback(), 1e-30f);

    struct Case { float control; float coef; };
    // The damping coefficient runs from 0.93 at control 0 down to 0 at control 1. Controls outside
    // 0..1 are held at those ends.
    const Case cases[] = { { 0.0f, 0.93f }, { 0.2f, 0.66545f }, { 0.5f, 0.32880f }, { 1.0f, 0.0f },
                           { 1.5f, 0.0f }, { -2.0f, 0.93f } };
    for (const auto& c : cases)
    {
        string.setDampen (c.control);
        EXPECT_NEAR (string.getDampingCoef(), c.coef, 1e-5f) << c.control;
    }
}

TEST (QoPluckResonator2, prepareAlwaysRecomputesThePitchWhileARepeatedNoteChangesNothing)
{
    QoPluckResonator2 string;
    string.prepare (specAt (44100.0));
    // Before any note is set, the delay length is that of note 48 (130.81 Hz) at this rate.
    EXPECT_NEAR (string.getDelayLengthSamples(), 336.12303f, 1e-3f);
    string.prepare (specAt (48000.0));
    // A new rate in prepare recomputes the delay length for the same note.
    EXPECT_NEAR (string.getDelayLengthSamples(), 48000.0f / 130.81277f - 1.0f, 1e-3f);

    string.setMidiNote (48, 0.0f);
    EXPECT_NEAR (string.getDelayLengthSamples(), 48000.0f / 130.81277f - 1.0f, 1e-3f);
}

TEST (QoPluckResonator2, anImpulseRingsAtThePitchAndResetSilencesTheString)
{
    const double rate = 48000.0;
    QoPluckResonator2 string;
    string.prepare (specAt (rate));
    string.setMidiNote (69, 0.0f);
    string.setDacay (2.0f);
    string.setDampen (1.0f);

    // Feedback and damping ramp over 48 process calls, the delay length glides up from 0.
    std::vector<float> left (64 * 512, 0.0f), right (64 * 512, 0.0f);
    processInBlocks (string, left, right);

    // An impulse on both channels, after the loop has settled.
    left.assign (9600, 0.0f);
    right.assign (9600, 0.0f);
    left[0] = right[0] = 1.0f;
    processInBlocks (string, left, right);

    int bestLag = 0;
    double best = -1.0;
    // The search covers lags 80..140, around the 48000 / 440 = 109 samples of one period, and
    // looks for the highest autocorrelation.
    for (int lag = 80; lag < 140; ++lag)
    {
        double sum = 0.0;
        // The first 2000 samples are skipped so the onset does not weigh on the sum.
        for (size_t i = 2000; i + (size_t) lag < left.size(); ++i)
            sum += (double) left[i] * left[i + (size_t) lag];
        if (sum > best)
        {
            best = sum;
            bestLag = lag;
        }
    }
    EXPECT_NEAR (bestLag, rate / 440.0, 1.0);
    // Both channels get the same impulse and settings, so they must match exactly.
    EXPECT_EQ (left, right);

    string.reset();
    left.assign (2048, 0.0f);
    right.assign (2048, 0.0f);
    // After reset, silence in gives exact silence out; nothing of the earlier ringing remains.
    processInBlocks (string, left, right);
    for (const auto y : left)
        ASSERT_EQ (y, 0.0f);
}

TEST (QoPluckResonator2, dampingDarkensTheRingingStringOverTime)
{
    // The loop low-pass takes a little from every round trip, more from the higher
    // harmonics: the ringing string grows duller than the undamped one, while the
    // fundamental keeps almost all its level.
    const double rate = 48000.0;
    struct Measured { float brightness, level; };
    const auto ringing = [rate] (float damping)
    {
        QoPluckResonator2 string;
        string.prepare (specAt (rate));
        string.setMidiNote (57, 0.0f); // 220 Hz
        string.setDacay (2.0f);
        string.setDampen (damping);
        std::vector<float> left (64 * 512, 0.0f), right (64 * 512, 0.0f); // ramps and glide settle
        processInBlocks (string, left, right);

        left.assign (24000, 0.0f);
        right.assign (24000, 0.0f);
        left[0] = 1.0f;
        processInBlocks (string, left, right);

        // Over 0.25 to 0.5 s: the first difference weighs the harmonics by their frequency.
        double signal = 0.0, difference = 0.0;
        for (size_t i = 12000; i < left.size(); ++i)
        {
            signal += (double) left[i] * left[i];
            difference += (double) (left[i] - left[i - 1]) * (left[i] - left[i - 1]);
        }
        // Brightness is the RMS of the first difference over the RMS of the signal. Level is the
        // RMS over the 12000 measured samples.
        return Measured { (float) std::sqrt (difference / signal), (float) std::sqrt (signal / 12000.0) };
    };

    // A damping control of 1 gives a coefficient of 0, no loop low-pass; 0.5 gives 0.3288.
    const auto undamped = ringing (1.0f);
    const auto damped = ringing (0.5f);
    EXPECT_LT (damped.brightness, 0.5f * undamped.brightness);
    EXPECT_GT (damped.level, 0.1f * undamped.level);
}

TEST (QoPluckResonator2, aMonoSpecProcessesChannelZeroOnly)
{
    QoPluckResonator2 string;
    string.prepare (specAt (44100.0, 1));
    string.setDacay (1.0f);
    std::vector<float> left (256, 0.5f), right (256, 0.5f);
    processInBlocks (string, left, right);
    // With a mono spec, only channel 0 is processed; channel 1 keeps its constant 0.5.
    EXPECT_NE (left[200], 0.5f);
    EXPECT_EQ (right, std::vector<float> (256, 0.5f));
}

TEST (QoPluckResonator2, staysFiniteAtEveryRateNoteAndDecay)
{
    for (const auto rate : { 16000.0, 22050.0, 44100.0, 96000.0, 192000.0 })
        for (const auto note : { -30, 0, 60, 127, 160 })
        {
            QoPluckResonator2 string;
            string.prepare (specAt (rate));
            // Notes below 0 and above 127, fine tune, a decay of 30 and no damping push the loop
            // to its limits.
            string.setMidiNote (note, 0.5f);
            string.setDacay (30.0f);
            string.setDampen (0.0f);

            std::vector<float> left (8192), right (8192);
            juce::Random random (note + 100);
            for (size_t i = 0; i < left.size(); ++i)
                left[i] = right[i] = random.nextFloat() * 2.0f - 1.0f;
            processInBlocks (string, left, right);
            for (const auto y : left)
                ASSERT_TRUE (std::isfinite (y) && std::abs (y) < 1000.0f) << rate << " " << note;
        }
}
