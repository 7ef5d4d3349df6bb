#pragma once

#include "dsp/fx/EnvDetectorForLimiter.h"
#include <juce_dsp/juce_dsp.h>

/** Look-ahead peak limiter: the signal is delayed by the attack time while detected peaks
    are held for as long, followed by separate attack and release envelopes (99 % in their
    time), and the delayed signal is multiplied by threshold / envelope, so the output stays
    at the threshold once the envelope has risen. The look-ahead is the unit's latency
    (240 samples for 5 ms at 48 kHz) and lies within 1..1023 samples. */
class QoLimiter : public juce::dsp::ProcessorBase
{
public:
    static constexpr int ringSize = 1024;
    static constexpr int ringMask = ringSize - 1;

    /** Follower whose coefficient reaches 99 % of a step within the time constant. */
    class FastEnvelope : public EnvDetectorForLimiter
    {
    public:
        using EnvDetectorForLimiter::EnvDetectorForLimiter;
        void setCoef() override;
    };

    QoLimiter();

    /** Back to the values it was constructed with (envelopes and look-ahead), then reset. */
    void initialize();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setThreshDB (float dB) noexcept;
    /** Attack, look-ahead and hold time in seconds. */
    void setAtkSec (float seconds) noexcept;
    void setRelSec (float seconds) noexcept;

    [[nodiscard]] int getLookahead() const noexcept { return lookahead; }
    [[nodiscard]] int getLatencySamples() const noexcept { return lookahead; }
    [[nodiscard]] float getThreshGain() const noexcept { return threshGain; }
    [[nodiscard]] float getAttackCoef() const noexcept { return atkEnv.getCoef(); }
    [[nodiscard]] float getReleaseCoef() const noexcept { return relEnv.getCoef(); }

private:
    void updateLookahead() noexcept;
    void processLoop (float* out0, float* out1, const float* detector, float* gainOut, int numSamples) noexcept;

    double specRate = 1000.0;
    bool dirty = false;
    float threshDb = 0.0f;
    float threshGain = 1.0f;
    int lookahead = 1;
    int holdCounter = 0;
    float heldPeak = 1.0f;
    FastEnvelope atkEnv { 0.001f, 1000.0f };
    FastEnvelope relEnv { 0.01f, 1000.0f };
    float envelope = 1.0f;
    int writeIndex = 0;
    juce::HeapBlock<char> ringStorage, gainStorage, detectorStorage;
    juce::dsp::AudioBlock<float> delayRing, gainBuf, detector;
};
