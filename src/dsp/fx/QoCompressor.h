#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** Downward compressor: an instant-attack peak detector with a fast release (a quarter of
    the release time), a hard-knee gain computer g = (threshold / level)^(1 - 1 / ratio) and
    attack / release smoothing of the gain. Four controls 0..1 map to threshold -60..+6 dB
    (66 t^0.7 - 60), ratio 1..10, attack 1..500 ms and release 8.5..1200 ms along
    T(x) = (20^x - 1) / 19. The detector of a stereo block is the larger signed sample. */
class QoCompressor : public juce::dsp::ProcessorBase
{
public:
    static constexpr float logTc63 = -1.0023935f; // ln 0.367: exp(logTc63 / N) settles to 63 % in N samples

    QoCompressor();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Once per block before process; each control steps its 1 ms ramp once per call. */
    void setParams (float threshold, float ratio, float attack, float release) noexcept;

    [[nodiscard]] float getThreshGain() const noexcept { return threshGain; }
    [[nodiscard]] float getRatio() const noexcept { return ratio; }
    [[nodiscard]] float getKneeGain() const noexcept { return kneeGain; }
    [[nodiscard]] float getAttackCoef() const noexcept { return attackCoef; }
    [[nodiscard]] float getReleaseCoef() const noexcept { return releaseCoef; }
    [[nodiscard]] float getFastReleaseCoef() const noexcept { return fastReleaseCoef; }
    [[nodiscard]] float curve (float x) const noexcept { return expCurve.processSample (x); }

    // Meters for a display on another thread.
    [[nodiscard]] float getInputPeak() const noexcept { return inputPeak.load (std::memory_order_relaxed); }
    [[nodiscard]] float getGainMeter() const noexcept { return gainMeter.load (std::memory_order_relaxed); }

private:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    static bool advance (Smoother& smoother, float target) noexcept;
    void calcThreshold (float t) noexcept;
    void calcRatioCoef (float r) noexcept;
    void calcAtkCoef (float a) noexcept;
    void calcRelCoef (float r) noexcept;

    float sampleRate = 44100.0f;
    juce::dsp::LookupTableTransform<float> expCurve;
    Smoother threshSmoother { 1.0f }, attackSmoother { 0.0f }, releaseSmoother { 0.0f }, ratioSmoother { 0.0f };
    float threshGain = 1.0f;
    float ratio = 3.0f;
    float slope = 1.0f;
    float attackCoef = 0.0f, releaseCoef = 0.0f, fastReleaseCoef = 0.0f;
    float envelope = 0.0f;
    float slopeMinusOne = 0.0f;
    float kneeGain = 0.0f;
    float smoothedGain = 1.0f;
    std::atomic<float> inputPeak { 0.0f };
    std::atomic<float> gainMeter { 0.0f };
    juce::HeapBlock<char> scratchStorage;
    juce::dsp::AudioBlock<float> scratch;
};
