#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSmoother.h"
#include "engine/mod/QoModEngineBase.h"

/** Random source (ModId 8-11): at each cycle of a free or tempo-synced phasor it draws a
    uniform value and holds it (sample and hold) or glides to it linearly over one cycle;
    then bipolar shift, smoothing and output level. At most one draw per 512 samples. */
class QoRndEngine : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

    static constexpr int minSamplesBetweenDraws = 512;

private:
    void whileOff (int numSamples) noexcept override;
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    void handleParamMod (const RndData& record) noexcept;
    /** The held or gliding value plus shift (the bipolar offset). */
    void writeCurrentValue (float* data, int numSamples, bool linear, float shift) noexcept;
    void drawNewValue() noexcept;
    /** The draw hold-off counts samples whether the unit is on or off. */
    void countDownHoldoff (int numSamples) noexcept;

    QoLinearRamp glide;
    float lastPhase = 0.0f;
    float heldValue = 0.0f;
    int drawHoldoff = 0;
    float dispPhase = 0.0f;
    float dispValue = 0.0f;
    QoSimdPhasor phasor;
    QoSmoother smoother;
    juce::Random random;
};
