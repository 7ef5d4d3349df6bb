/*
 * Checks that the string bank, running several resonator strings at once, matches bit for bit what
 * each string gives alone through PlainString. PlainString is a per-sample loop over a linear
 * delay line. In each block, every string's beginBlock runs first. The plain loop then processes a
 * copy of the input with that string's feedback, damping and delay length. The bank processes the
 * same input in chunks of at most maxRows samples into rows, with lane 2k + ch for string k and
 * channel ch.
 */
#include "dsp/QoLinearDelay.h"
#include "dsp/QoPluckStringBank.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
/** The string's loop the plain way: per channel, per sample, push then read a linear
    delay line (JUCE's arithmetic), with the same glide and the same per-call ramps. */
struct PlainString
{
    void prepare (double rate)
    {
        // Two channels, with room for 1.5 s of delay at the rate.
        line.prepare (2, juce::roundToInt (1.5 * rate));
        // A 120 Hz low-pass glides the delay length towards its target; a 50 Hz high-pass sits in
        // the feedback path.
        glide.setCutoffFrequency (120.0, rate);
        highPass.setCutoffFrequency (50.0f, rate);
        // Feedback and damping ramp over the whole number of samples in 1 ms.
        feedback.reset ((int) std::floor (0.001 * rate));
        damping.reset ((int) std::floor (0.001 * rate));
    }

    void process (const QoPluckResonator2& string, float* const* channels, int numSamples)
    {
        // The targets are set once per call and only one ramp step is taken per call. Feedback and
        // damping therefore move one step per block, not per sample.
        feedback.setTargetValue (string.getFeedback());
        damping.setTargetValue (string.getDampingCoef());
        const auto g = feedback.getNextValue();
        const auto d = damping.getNextValue();
        const auto target = (double) string.getDelayLengthSamples();
        const auto maxDelay = (double) line.getMaximumDelayInSamples();
        for (int c = 0; c < 2; ++c)
        {
            // When the glide already rests on the target, the delay is set once for the whole
            // block. Otherwise it is glided after each push.
            const auto settled = glide.isAtRest (c, target);
            if (settled)
                line.setDelay ((float) juce::jlimit (0.0, maxDelay, glide.states[(size_t) c]));
            auto& state = loop[(size_t) c];
            for (int i = 0; i < numSamples; ++i)
            {
                // The input plus the high-passed loop state is pushed before the line is read.
                line.pushSample (c, channels[c][i] + highPass.highPass (c, state));
                if (! settled)
                    line.setDelay ((float) juce::jlimit (0.0, maxDelay, glide.lowPass (c, target)));
                const auto y = line.popSample (c);
                channels[c][i] = y;
                const auto fedBack = g * y;
                // The state is d x state + (1 - d) x fedBack, a one-pole low-pass of the fed-back
                // output with coefficient d.
                state = fedBack + d * (state - fedBack);
            }
        }
    }

    QoLinearDelay line;
    QoOnePoleTpt<double> glide;
    QoOnePoleTpt<float> highPass;
    juce::SmoothedValue<float> feedback { 0.0f }, damping { 0.0f };
    // The loop state is kept per channel and carried from one call to the next.
    std::array<float, 2> loop {};
};
} // namespace

// Strings run together give, bit for bit, what each gives alone the plain way: over runs
// cut short by the shortest delay, delays under a sample (high notes at 16 kHz), glides
// after a note change, blocks longer than the bank's rows, the ring wrapping (1.5 s at
// 16 kHz) and any number of strings up to the most; an odd number leaves silence in
// the last register's spare lanes, which the voices' sum adds.
TEST (QoPluckStringBank, stringsRunTogetherMatchEachStringAloneSampleForSample)
{
    // At newNoteAt every string changes note, so glides start partway through a run.
    struct Case { double rate; std::vector<int> notes; int blockSize; int numSamples; int newNoteAt; };
    const Case cases[] {
        { 48000.0, { 48, 55, 60, 64, 67 }, 32, 9000, 4000 },
        { 48000.0, { 36 }, 512, 6000, 3000 },
        { 16000.0, { 12, 110, 127, 60, 96, 24 }, 13, 30000, 20000 },
        { 192000.0, { 40, 127, 70, 0 }, 200, 12000, 100 },
        { 44100.0, { 84, 96 }, 1, 3000, 1500 },
    };

    for (const auto& c : cases)
    {
        const auto numStrings = (int) c.notes.size();
        std::vector<QoPluckResonator2> strings ((size_t) numStrings);
        std::vector<PlainString> plain ((size_t) numStrings);
        std::vector<QoPluckResonator2*> pointers;
        for (int k = 0; k < numStrings; ++k)
        {
            auto& s = strings[(size_t) k];
            s.prepare ({ c.rate, (juce::uint32) c.blockSize, 2 });
            s.setMidiNote (c.notes[(size_t) k], 0.3f);
            s.setDacay (0.5f + 0.5f * (float) k);
            s.setDampen (0.2f * (float) k);
            plain[(size_t) k].prepare (c.rate);
            pointers.push_back (&s);
        }

        juce::Random random (numStrings);
        std::vector<float> left ((size_t) c.numSamples), right ((size_t) c.numSamples);
        for (int i = 0; i < c.numSamples; ++i)
        {
            left[(size_t) i] = i % 3000 < 200 ? random.nextFloat() - 0.5f : 0.0f;
            right[(size_t) i] = 0.5f * left[(size_t) i];
        }

        for (int start = 0; start < c.numSamples; start += c.blockSize)
        {
            const auto n = std::min (c.blockSize, c.numSamples - start);
            if (start <= c.newNoteAt && c.newNoteAt < start + n)
                for (auto& s : strings)
                    s.setMidiNote ((int) (s.getFrequencyHz() > 500.0f ? 40 : 80), 0.0f);

            for (auto& s : strings)
                s.beginBlock();

            std::vector<std::vector<float>> expected ((size_t) numStrings);
            for (int k = 0; k < numStrings; ++k)
            {
                auto& e = expected[(size_t) k];
                // Each string's expected output holds n left samples followed by n right samples.
                e.assign (left.begin() + start, left.begin() + start + n);
                e.insert (e.end(), right.begin() + start, right.begin() + start + n);
                float* channels[] = { e.data(), e.data() + n };
                plain[(size_t) k].process (strings[(size_t) k], channels, n);
            }

            QoPluckStringBank::Rows rows;
            // The rows hold at most maxRows samples, so longer blocks are split into chunks that
            // carry on from each other.
            for (int chunk = 0; chunk < n; chunk += QoPluckStringBank::maxRows)
            {
                const auto m = std::min (QoPluckStringBank::maxRows, n - chunk);
                QoPluckStringBank::process (pointers.data(), numStrings, left.data() + start + chunk,
                                            right.data() + start + chunk, m, rows);
                for (int i = 0; i < m; ++i)
                {
                    for (int k = 0; k < numStrings; ++k)
                        for (int ch = 0; ch < 2; ++ch)
                            ASSERT_EQ (rows[(size_t) i][(size_t) (2 * k + ch)], expected[(size_t) k][(size_t) (ch * n + chunk + i)])
                                << c.rate << " Hz, string " << k << ", channel " << ch << ", sample " << start + chunk + i;
                    // The spare lanes run from 2 x numStrings up to the next multiple of four,
                    // since registers of four lanes hold two strings each.
                    for (auto lane = (size_t) (2 * numStrings); lane < (size_t) (4 * ((numStrings + 1) / 2)); ++lane)
                        ASSERT_EQ (rows[(size_t) i][lane], 0.0f);
                }
            }
        }
    }
}
