#pragma once

#include "dsp/QoBlockDryWetMixer.h"
#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoStereoPhasor.h"

enum class QoPhaserDesign
{
    swept,     // up to 12 swept stages, 100 Hz .. 12 kHz, smoothed centre
    fixedPair  // two stages fixed at 772 Hz, four swept over 1123 .. 4281 Hz, plain centre
};

/** Phaser: first-order all-pass stages per channel whose common cutoff is swept by a
    stereo LFO, inside a tanh-saturated feedback loop (gain 0.4 .. 0.975), then a dry/wet
    mix. The LFO and the cutoffs run at a control point every fourth sample; the position in
    that cycle carries over between blocks. For a swept position v the cutoff is
    fmin (F / fmin)^v with F = min(cap, 0.49 fs): at rest with centre 0.5 about 1095 Hz
    (swept design) and 2193 Hz (fixed-pair design). */
template <QoPhaserDesign design>
class QoPhaserUnit : public juce::dsp::ProcessorBase
{
public:
    static constexpr int maxStages = 12;
    static constexpr bool isSwept = design == QoPhaserDesign::swept;
    static constexpr float minFreq = isSwept ? 100.0f : 1122.9973f;
    static constexpr float maxFreqCap = isSwept ? 12000.0f : 4281.4272f;
    static constexpr float fixedStageHz = 772.0606f;

    QoPhaserUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** A position 0..1 of the sweep, not a frequency. */
    void setCentreFrequency (float centre) noexcept;
    /** Reaches the phasor one ramp step per update. */
    void setStereo (float amount) noexcept { stereoSmoother.setTargetValue (amount * amount); }
    /** 0..12 swept stages (swept design only; the fixed-pair design always runs six). */
    void setStage (int count) noexcept { stages = juce::jlimit (0, maxStages, count); }
    void setWaveIndex (int index) noexcept { waveIndex = juce::jlimit (0, 1, index); }
    void setRate (float hz) { rate = hz; update(); }
    void setDepth (float x) { depth = juce::jlimit (0.0f, 1.0f, x); update(); }
    void setFeedback (float x) { feedback = juce::jlimit (0.0f, 1.0f, x); update(); }
    void setMix (float x) { mix = qofx::proportion (x); update(); }
    void setInvertFeedback (bool invert) { invertFeedback = invert; update(); }
    void update();

    /** The cutoff of channel c's swept stages at its latest control point. */
    [[nodiscard]] float getSweptCutoff (size_t c) const noexcept { return cutoffs[c]; }
    [[nodiscard]] int getStageCount() const noexcept { return stages; }

private:
    /** Topology-preserving first-order all-pass for both channels, lane 0 left and lane 1
        right: v = G (x - s), lp = v + s, s = lp + v, y = 2 lp - x, with G = g / (1 + g),
        g = tan(pi fc / fs). */
    struct AllpassStage
    {
        __m128 s, G;
        __m128 processSample (__m128 x) noexcept
        {
            const auto v = _mm_mul_ps (G, _mm_sub_ps (x, s));
            const auto lp = _mm_add_ps (v, s);
            s = _mm_add_ps (lp, v);
            return _mm_sub_ps (_mm_mul_ps (_mm_set1_ps (2.0f), lp), x);
        }
    };

    [[nodiscard]] float cutoffFor (float v) const noexcept;
    [[nodiscard]] float coefficientFor (float hz) const noexcept;

    QoStereoPhasor phasor;
    qofx::Smoother stereoSmoother;
    std::array<qofx::WaveTable, 2> waveTables;
    std::array<AllpassStage, maxStages> allpassStages {};
    qofx::Smoother depthSmoother;
    std::array<qofx::Smoother, 2> centreSmoothers;
    std::array<qofx::Smoother, 2> feedbackSmoothers;
    QoBlockDryWetMixer dryWet;
    std::array<float, 2> feedbackSamples {};
    std::array<float, 2> cutoffs {};
    juce::AudioBuffer<float> lfoBuffer;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    int subSampleCounter = 0;
    float rate = 1.0f;
    float depth = 0.5f;
    float feedback = 0.0f;
    float mix = 0.5f;
    float centre = 0.5f;
    int stages = 6;
    float maxFrequency = 22000.0f;
    int waveIndex = 0;
    bool invertFeedback = false;
};

using QoPhaser = QoPhaserUnit<QoPhaserDesign::swept>;
using QoPhaserX = QoPhaserUnit<QoPhaserDesign::fixedPair>;
