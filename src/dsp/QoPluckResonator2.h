#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoOnePoleTpt.h"

#include <array>
#include <vector>

/** Karplus-Strong string: the input feeds a delay line one period long, whose output is fed
    back through a 50 Hz high-pass and a one-pole damping low-pass. The loop gain
    g = 10^(-3 / (f T60)) makes a tone fall 60 dB in the decay time (0.98442 for 1 s at
    440 Hz). The delay length glides through a 120 Hz low-pass per sample; feedback and
    damping ramp over about 1 ms worth of process calls.

    The delay line reads y[n] = x[n - i] + f (x[n - i - 1] - x[n - i]) for a delay of i + f
    samples, as juce::dsp::DelayLine<float, Linear> does, from one ring holding both
    channels side by side. The loop itself runs in QoPluckStringBank, which can run several
    strings together. */
class QoPluckResonator2 : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    /** As just prepared: the string silent, its feedback and damping ramping in from 0
        again at their next process calls. */
    void restart() noexcept;

    /** Pitch as a MIDI note plus a fine offset in semitones. */
    void setMidiNote (int note, float fine) noexcept;
    /** Time in seconds for a fall of 60 dB. */
    void setDacay (float seconds) noexcept;
    /** 0 is darkest, 1 leaves the loop undamped; limited to that range. */
    void setDampen (float x) noexcept;

    /** Steps the feedback and damping ramps and the glide's state for the process call
        about to run in QoPluckStringBank; process() calls it itself. */
    void beginBlock() noexcept;

    [[nodiscard]] float getFrequencyHz() const noexcept { return frequency; }
    [[nodiscard]] float getDelayLengthSamples() const noexcept { return delayLength; }
    [[nodiscard]] float getFeedback() const noexcept { return feedback; }
    [[nodiscard]] float getDampingCoef() const noexcept { return dampingCoef; }

private:
    friend class QoPluckStringBank;

    void updatePitch (int newNote, float newFine) noexcept;
    void updateFeedback() noexcept;

    void setDelay (double samples) noexcept
    {
        delay = (float) juce::jlimit (0.0, (double) maxDelay, samples);
        delayInt = static_cast<int> (delay); // floor, as the delay is not negative
        delayFrac = delay - (float) delayInt;
    }

    /** Both channels' samples of ring slot p; slot -1 is a copy of the last slot, so the
        older of two neighbours is always just before the newer in memory. */
    float* slot (int p) noexcept { return ring.data() + 2 * (p + 1); }

    void push (float left, float right) noexcept
    {
        if (++position == ringLength)
            position = 0;
        auto* s = slot (position);
        s[0] = left;
        s[1] = right;
        if (position == ringLength - 1)
            ring[0] = left, ring[1] = right;
    }

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    std::vector<float> ring;
    int ringLength = 4;
    int maxDelay = 3;
    int position = 0;
    float delay = 0.0f, delayFrac = 0.0f;
    int delayInt = 0;

    QoOnePoleTpt<double> delaySmoother; // both channels glide alike: channel 0 holds it
    QoOnePoleTpt<float> feedbackHighPass;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> feedbackSmoother { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> dampingSmoother { 0.0f };
    int note = -1;
    float fine = -1.0f;
    float frequency = 100.0f;
    float delayLength = 1.0f;
    float decay = 0.0f;
    float feedback = 0.0f;
    float dampingControl = -1.0f;
    float dampingCoef = 0.5f;
    std::array<float, 2> loopStates {};

    // This process call's loop gain and damping, and whether the glide is at rest.
    float blockFeedback = 0.0f, blockDamping = 0.0f;
    bool settled = false;
};
