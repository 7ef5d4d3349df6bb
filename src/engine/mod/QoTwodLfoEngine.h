#pragma once

#include "dsp/QoSimdPhasor.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/TwodLfoShapeHelper.h"

/** Two-dimensional LFO source (units ModId 32-35): a free or tempo-synced phase runs
    around one of six figures; unit u writes X into channel 32 + 2u and Y into 33 + 2u,
    scaled by Size and halved into -0.5..+0.5. The Shape control morphs the figure,
    glided over 512 samples. */
class QoTwodLfoEngine : public QoModEngineBase
{
public:
    QoTwodLfoEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

    [[nodiscard]] int firstChannel() const noexcept { return ModIds::firstTwodLfo + 2 * index; }

private:
    /** Sets the Shape glide's target and returns the modulated Size. */
    float handleParamMod (const TwodLfoData& record) noexcept;

    float lastX = 0.0f, lastY = 0.0f;
    QoSimdPhasor phasor;
    TwodLfoShapeHelper shapeHelper;
    QoLinearRamp shapeSmoother;
};
