#pragma once

#include "dsp/QoLinearDelay.h"
#include "dsp/QoOnePoleRun.h"
#include "engine/mod/EnvFollower.h"
#include "engine/mod/QoModEngineBase.h"

/** Envelope-follower source (ModId 12-15): follows the RMS level (about 1000 samples)
    of the main input after the input gain, or of the sidechain, optionally delayed by up
    to one second, with modulatable input gain (-24..+24 dB), rise (0.1 ms..0.5 s) and
    fall (5 ms..1 s). Unipolar, not limited above 1. */
class QoEnvfEngine : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void updateDispSig() override;

private:
    void prepareBuffers() override;
    [[nodiscard]] int maxBlockSamples() const noexcept override;
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    // The per-block steps are inline, defined beside processUnit, their one caller, which
    // then runs them without calls.
    inline void readDetectorInput (const juce::dsp::ProcessContextReplacing<float>& context, bool sidechain, int numSamples) noexcept;
    inline void delayDetectorInput (int numSamples) noexcept;
    inline void handleParamMod (const EnvfData& record) noexcept;
    inline void applyMeanSquare (int numSamples) noexcept;

    QoLinearDelay detectorDelay;
    QoOnePoleRun meanSquareRun; // about 1000 samples at every rate
    float meanSquare = 0.0f;
    EnvFollower follower;
    float riseControl = -1.0f, fallControl = -1.0f; // what the follower's times were looked up for
    float clampedRate = 44100.0f;
    juce::AudioBuffer<float> workBuffer;
};
