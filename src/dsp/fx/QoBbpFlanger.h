#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoStereoPhasor.h"

/** Band-pass flanger: three delay units swept by one sawtooth a third of a cycle apart
    over 0 .. 6 ms times the depth, each weighted by a triangle window of its own sweep
    phase (silent where its delay jumps back) and fed back through tanh; the sum passes a
    180 Hz high-pass and a 12 kHz low-pass and the output gain (-12 .. +12 dB), then the
    dry/wet mix. Wave 0 sweeps the delays downward, any other value upward. */
class QoBbpFlanger : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numUnits = 3;
    static constexpr float sweepMs = 6.0f;

    QoBbpFlanger();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setWaveIndex (int index) noexcept { waveIndex = index; }
    void setStereo (float amount) noexcept { stereoSmoother.setTargetValue (amount * amount); }
    void setHpFreq (float x) { band.setHighPassHz (qofx::highPassHz (x)); }
    void setGain (float x) noexcept { outputGain.setGainDecibels (24.0f * x - 12.0f); }
    void setRate (float hz) { rate = hz; update(); }
    void setDepth (float x) { depth = 0.95f * juce::jlimit (0.0f, 1.0f, x) + 0.05f; update(); }
    void setFeedback (float x) { feedback = 0.75f * juce::jlimit (0.0f, 1.0f, x) + 0.2f; update(); }
    void setMix (float x) { mix = qofx::proportion (x); update(); }
    void setInvertFeedback (bool invert) { invertFeedback = invert; update(); }
    void update();

    [[nodiscard]] float getGainLinear() const noexcept { return outputGain.getGainLinear(); }
    [[nodiscard]] float getFeedback() const noexcept { return feedback; }
    [[nodiscard]] float getDepth() const noexcept { return depth; }

private:
    struct Unit
    {
        QoFracDelay delayLine;
        std::array<float, 2> feedbackSamples {};
        juce::AudioBuffer<float> window, ramp;
        qofx::Smoother depthSmoother;
    };

    qofx::WaveTable windowTable;
    qofx::Smoother stereoSmoother;
    std::array<qofx::Smoother, 2> feedbackSmoothers;
    juce::dsp::DryWetMixer<float> dryWet;
    juce::dsp::Gain<float> outputGain;
    QoBandLimit band;
    QoStereoPhasor phasor;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    float samplesPerMs = 44.1f;
    float rate = 1.0f;
    float depth = 0.25f;
    float feedback = 0.0f;
    float mix = 0.5f;
    int waveIndex = 0;
    bool invertFeedback = false;
    std::array<Unit, numUnits> units;
};
