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
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    // The per-block steps are inline, defined beside processUnit, their one caller, which
    // then runs them without calls; what most blocks skip stays out of line.
    inline void readDetectorInput (const juce::dsp::ProcessContextReplacing<float>& context, bool sidechain, float* detector, int numSamples) noexcept;
    void readOtherInput (const juce::dsp::ProcessContextReplacing<float>& context, bool sidechain, float* detector, int numSamples) noexcept;
    inline void handleParamMod (const EnvfData& record) noexcept;
    inline void applyMeanSquare (float* detector, int numSamples) noexcept;
    /** Whether the unit rests on a silent detector, where both stages would give exact zeros. */
    [[nodiscard]] bool restsOnSilence (const float* detector, int numSamples) const noexcept;

    // The detector works in the unit's own output channel. The fields a block reads come
    // first, each group starting a cache line.
    float meanSquare = 0.0f;
    float riseControl = -1.0f, fallControl = -1.0f; // what the follower's times were looked up for
    float delayControl = -1.0f;                      // what the delay was set for
    float clampedRate = 44100.0f;
    QoLinearDelay detectorDelay;
    alignas (64) QoOnePoleRun meanSquareRun; // about 1000 samples at every rate
    EnvFollower follower;
};
