#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoLinearDelay.h"
#include "dsp/QoOnePoleTpt.h"

#include <array>

/** Karplus-Strong string: the input feeds a delay line one period long, whose output is fed
    back through a 50 Hz high-pass and a one-pole damping low-pass. The loop gain
    g = 10^(-3 / (f T60)) makes a tone fall 60 dB in the decay time (0.98442 for 1 s at
    440 Hz). The delay length glides through a 120 Hz low-pass per sample; feedback and
    damping ramp over about 1 ms worth of process calls. */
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

    [[nodiscard]] float getFrequencyHz() const noexcept { return frequency; }
    [[nodiscard]] float getDelayLengthSamples() const noexcept { return delayLength; }
    [[nodiscard]] float getFeedback() const noexcept { return feedback; }
    [[nodiscard]] float getDampingCoef() const noexcept { return dampingCoef; }

private:
    void updatePitch (int newNote, float newFine) noexcept;
    void updateFeedback() noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    QoLinearDelay delayLine;
    QoOnePoleTpt<double> delaySmoother;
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
    std::array<double, 2> delayTargets {};
    std::array<float, 2> loopStates {};
};
