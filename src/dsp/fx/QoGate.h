#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** Noise gate: a 10 ms RMS detector compared with the threshold (-60..0 dB), the open /
    closed decision smoothed by peak ballistics (attack 1..1000 ms, release 1..3000 ms) and
    an attenuation of up to `range` dB (0 dB at ratio 0, -100 dB at 1) while closed. No
    latency: detector and gain act on the same sample. */
class QoGate : public juce::dsp::ProcessorBase
{
public:
    QoGate();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Four controls 0..1 (limited). */
    void setParams (float threshold, float range, float attack, float release) noexcept;

    [[nodiscard]] float getThreshGain() const noexcept { return threshGain; }
    [[nodiscard]] float getDepthDb() const noexcept { return depthDb; }
    [[nodiscard]] static float attackMs (float a) noexcept { return 1.0f + 999.0f * (std::pow (128.0f, a) - 1.0f) / 127.0f; }
    [[nodiscard]] static float releaseMs (float r) noexcept { return 1.0f + 2999.0f * (std::pow (128.0f, r) - 1.0f) / 127.0f; }

    // Meters for a display on another thread.
    [[nodiscard]] float getRmsMeter() const noexcept { return rmsMeter.load (std::memory_order_relaxed); }
    [[nodiscard]] float getOutputMeter() const noexcept { return outputMeter.load (std::memory_order_relaxed); }

private:
    float sampleRate = 44100.0f;
    float threshGain = 1.0f;
    float depthDb = 3.0f;
    std::atomic<float> rmsMeter { 0.0f };
    std::atomic<float> outputMeter { 0.0f };
    juce::dsp::LookupTableTransform<float> ratioCurve;
    juce::dsp::BallisticsFilter<float> ballistics;
    float rmsCoef = 0.0f;
    float rmsState = 0.0f;
    juce::HeapBlock<char> scratchStorage;
    juce::dsp::AudioBlock<float> scratch;
};
