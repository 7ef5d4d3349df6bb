#pragma once

#include "dsp/QoBlockDryWetMixer.h"
#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoSweepLfo.h"

/** Stereo flanger: a short swept delay per channel with tanh-saturated feedback added to
    its input through a high- and low-pass inside the loop. The delay in samples is
    31 + max(centre + 5.5 ms * depth * wave, 1) * samplesPerMs: 75.1 at 44.1 kHz with a
    1 ms centre and no sweep. */
class QoFlanger : public juce::dsp::ProcessorBase
{
public:
    static constexpr float maxCentreMs = 100.0f;
    static constexpr float modSwingMs = 5.5f;
    static constexpr float fixedDelaySamples = 31.0f;

    QoFlanger();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setWaveIndex (int index) noexcept { waveIndex = juce::jlimit (0, 1, index); }
    void setCentreDelay (float ms) noexcept { centreDelayMs = juce::jlimit (1.0f, maxCentreMs, ms); }
    /** Reaches the phasor one ramp step per update. */
    void setStereo (float amount) noexcept { stereoSmoother.setTargetValue (amount * amount); }
    void setHpFreq (float x);
    void setRate (float hz) { rate = hz; update(); }
    void setDepth (float x) { depth = 0.98f * x + 0.01f; update(); }
    /** 0.15 + 0.78 x^0.7, x clamped to [0, 1]. */
    void setFeedback (float x) { feedback = 0.15f + 0.78f * std::pow (juce::jlimit (0.0f, 1.0f, x), 0.7f); update(); }
    void setMix (float x) { mix = qofx::proportion (x); update(); }
    void setInvertFeedback (bool invert) { invertFeedback = invert; update(); }
    void update();

    [[nodiscard]] float getFeedback() const noexcept { return feedback; }
    /** The delay in samples the LFO at rest gives channel c right now. */
    [[nodiscard]] float getRestingDelaySamples (size_t c) const noexcept
    {
        return fixedDelaySamples + juce::jmax (centreSmoothers[c].getCurrentValue(), 1.0f) * samplesPerMs;
    }

private:
    QoSweepLfo lfo;
    QoFracDelay delayLine;
    std::array<qofx::Smoother, 2> centreSmoothers;
    qofx::Smoother stereoSmoother;
    std::array<qofx::Smoother, 2> feedbackSmoothers;
    QoBlockDryWetMixer dryWet;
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
