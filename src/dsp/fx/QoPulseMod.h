#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

/** Pulse modulator at twice the rate: optional rectifier, a 20 Hz DC blocker, then a train
    of gain steps. With R and S the periods (ms) of the notes 127 x pulse width and
    127 x train, a train lasts 6 R + S ms of oversampled time; within it the gain climbs
    a, 4.1 a, ... 4.1^6 a (a = amp / 1000) and holds; the result is clamped to +-1. */
class QoPulseMod : public juce::dsp::ProcessorBase
{
public:
    enum Rectify : int
    {
        none = 0,
        halfWave,
        fullWave
    };

    QoPulseMod();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setPulseWidth (float value) noexcept { pulseWidth = value; }
    void setDelay (float value) noexcept { delay = value; }
    void setAmp (float value) noexcept { amp = value; }
    void setRectifyMode (int mode) noexcept { rectifyMode = mode; }

    /** Period in ms of the note 127 x, x limited to 0..1. */
    [[nodiscard]] float periodMs (float x) const noexcept { return periodTable.processSample (juce::jlimit (0.0f, 1.0f, x)); }
    [[nodiscard]] float getPulsePhase() const noexcept { return pulsePhase; }
    [[nodiscard]] int getLatencySamples() const noexcept;

private:
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    int rectifyMode = none;
    float pulseWidth = 0.0f;
    float delay = 0.0f;
    float pulsePhase = 0.0f;
    float amp = 0.0f;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    juce::dsp::FirstOrderTPTFilter<float> dcBlocker;
    juce::dsp::LookupTableTransform<float> periodTable;
};
