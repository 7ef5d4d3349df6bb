#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoSweepLfo.h"

/** Stereo chorus: per channel one delay line swept from the centre delay up to 5 ms above
    it by a stereo LFO, feedback subtracted from the line's input, high- and low-pass on the
    signal entering the line. wet = 1.3 (0.15 x + 1.15 y); mix is at most an equal blend. */
class QoChorus : public juce::dsp::ProcessorBase
{
public:
    static constexpr float maxCentreMs = 100.0f;
    static constexpr float modSwingMs = 5.0f;

    QoChorus();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** 0 raised sine, 1 curved triangle; other values are clamped. */
    void setWaveIndex (int index) noexcept { waveIndex = juce::jlimit (0, 1, index); }
    /** 1..100 ms, taken at the next update. */
    void setCentreDelay (float ms) noexcept { centreDelayMs = juce::jlimit (1.0f, maxCentreMs, ms); }
    void setStereo (float amount) noexcept { lfo.setStereoOffset (0.5f * amount); }
    void setHpFreq (float x);
    void setLpFreq (float x);
    void setRate (float hz) { rate = hz; update(); }
    void setDepth (float x) { depth = 0.98f * x + 0.01f; update(); }
    /** 0.9 x^2, x clamped to [0, 1]: the loop is linear, so its gain stays below 1. */
    void setFeedback (float x)
    {
        const auto clamped = juce::jlimit (0.0f, 1.0f, x);
        feedback = 0.9f * clamped * clamped;
        update();
    }
    void setMix (float x) { mix = juce::jlimit (0.0f, 0.5f, 0.5f * x); update(); }
    void setInvertFeedback (bool invert) { invertFeedback = invert; update(); }
    void update();

    [[nodiscard]] float getDepth() const noexcept { return depth; }
    [[nodiscard]] float getFeedback() const noexcept { return feedback; }
    [[nodiscard]] float getMix() const noexcept { return mix; }
    [[nodiscard]] float getCentreDelay() const noexcept { return centreDelayMs; }
    [[nodiscard]] float getHighPassHz() const noexcept { return band.getHighPassHz(); }
    [[nodiscard]] float getLowPassHz() const noexcept { return band.getLowPassHz(); }
    [[nodiscard]] int getLineCapacity() const noexcept { return delayLine.getMaximumDelayInSamples(); }

private:
    QoSweepLfo lfo;
    QoFracDelay delayLine;
    std::array<qofx::Smoother, 2> centreSmoothers;
    std::array<qofx::Smoother, 2> feedbackSmoothers;
    juce::dsp::DryWetMixer<float> dryWet;
    std::array<float, 2> feedbackSamples {};
    QoBandLimit band;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    float samplesPerMs = 44.1f;
    float rate = 1.0f;
    float depth = 0.25f;
    float feedback = 0.0f;
    float mix = 0.5f;
    float centreDelayMs = 7.0f;
    int waveIndex = 0;
    bool invertFeedback = false;
};
