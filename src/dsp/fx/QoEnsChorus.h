#pragma once

#include "dsp/QoBlockDryWetMixer.h"
#include "dsp/QoSimdPhasor.h"
#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"

/** Ensemble chorus without feedback: each channel sums two delay lines, one moved by a
    slow LFO (0.15 or 0.18 Hz at the middle rate) and one by that slow LFO plus a fast sine
    (4.7 or 5.9 Hz), scaled by 0.6. The delays swing around the centre delay plus 5 ms. The
    rate control scales all four LFOs between 0.75 and 1.25 times their base rates. */
class QoEnsChorus : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numLfos = 4;
    static constexpr float maxCentreMs = 100.0f;
    static constexpr float modSwingMs = 5.0f;
    static constexpr std::array<float, numLfos> baseRates { 0.15f, 4.7f, 0.18f, 5.9f };

    QoEnsChorus();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setCentreDelay (float ms) noexcept { centreDelayMs = juce::jlimit (1.0f, maxCentreMs, ms); }
    void setHpFreq (float x);
    /** 500 * 40^x Hz. */
    void setLpFreq (float x);
    /** Scales the four LFO rates by 0.5 x + 0.75. */
    void setRate (float x);
    void setDepth (float x) { depth = 0.98f * x + 0.01f; update(); }
    void setMix (float x) { mix = qofx::proportion (x); update(); }
    void update();

    [[nodiscard]] float getLfoRate (size_t k) const noexcept { return lfoRates[k]; }

private:
    std::array<qofx::WaveTable, 2> waveTables;
    QoFracDelay delayLine; // both voices of a channel read the same input
    std::array<qofx::Smoother, numLfos> centreSmoothers;
    qofx::Smoother depthSmoother;
    QoBlockDryWetMixer dryWet;
    juce::AudioBuffer<float> lfoBuffer;
    QoBandLimit band;
    std::array<QoSimdPhasor, numLfos> phasors;
    // Working rates from the start rather than unset values.
    std::array<float, numLfos> lfoRates = baseRates;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    float samplesPerMs = 44.1f;
    float depth = 0.25f;
    float mix = 0.5f;
    float centreDelayMs = 8.3f;
};
