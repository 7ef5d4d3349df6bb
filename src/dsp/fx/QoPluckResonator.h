#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

/** Plucked-string resonator: the input excites a delay line of fs / f - 1 samples, whose
    output is fed back (subtracted) through the loop gain exp(ln 0.001 / (f T)), a one-pole
    damping low-pass and a 50 Hz high-pass; T = (1.5 decay)^0.7 s is the 60 dB decay time.
    The output is the resonator alone. The delay glides through a 2 Hz low-pass, so a new
    note slides into tune. */
class QoPluckResonator : public juce::dsp::ProcessorBase
{
public:
    QoPluckResonator();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setMidiNote (int note, float fine) noexcept;
    /** 0..1 (limited). */
    void setDacay (float decay) noexcept;
    /** 0 strongest damping .. 1 none (limited). */
    void setDampen (float x) noexcept;
    void updateDecayFactor() noexcept;

    [[nodiscard]] float getFrequency() const noexcept { return frequency; }
    [[nodiscard]] float getDelaySamples() const noexcept { return delaySamples; }
    [[nodiscard]] float getFeedback() const noexcept { return feedback; }
    [[nodiscard]] float getDampGain() const noexcept { return dampGain; }

private:
    void updateDelay() noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    std::unique_ptr<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>> delayLine;
    juce::dsp::FirstOrderTPTFilter<double> delaySmoother;
    juce::dsp::FirstOrderTPTFilter<float> highPass;
    int midiNote = -1;
    float fineTune = -1.0f;
    float frequency = 100.0f;
    float delaySamples = 1.0f;
    float decay = 0.0f;
    float feedback = 0.0f;
    float dampen = -1.0f;
    float dampGain = 0.5f;
    std::array<float, 2> loopState {};
};
