#pragma once

#include "dsp/QoSimdPhasor.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/TwodLfoShapeHelper.h"

/** Two-dimensional LFO source (units 32-35): a free or synced phase runs around
    one of six closed figures and the figure's coordinates go out as two signals,
    X on channel 32 + 2u and Y on 33 + 2u, each in -0.5..0.5. The Shape control
    morphs the figure with a 512-sample glide; Size scales it once per block. */
class QoTwodLfoEngine : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

private:
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    // Sets the Shape glide's target and returns the modulated Size.
    float handleParamMod (const TwodLfoData& record) noexcept;

    float lastX = 0.0f, lastY = 0.0f;
    QoSimdPhasor phasor;
    TwodLfoShapeHelper shapeHelper;
    LinearGlide shapeSmoother;
    TwodLfoShapeHelper::FourSampleTurn fourSampleTurn;
};
