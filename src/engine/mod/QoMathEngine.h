#pragma once

#include "dsp/QoSmoother.h"
#include "engine/mod/QoModEngineBase.h"

/** Math source (ModId 52-55): combines up to three other channels sample by sample over
    the whole block, operand 1 times its level, then operands 2 and 3 each added,
    subtracted or multiplied in; limited to +-1, smoothed and scaled by the output level.
    Operands from units later in the rack contribute their held value of the last block. */
class QoMathEngine : public QoModEngineBase
{
public:
    enum Operation { add = 0, subtract = 1, multiply = 2 };

    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;

private:
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    /** The channel of an operand source (channel + 1), or nullptr for none or out of range. */
    [[nodiscard]] const float* operandChannel (int source) const noexcept;
    /** Gives the smoother the time of the Smooth control when the control moved. */
    void updateSmoothingTime (float control) noexcept;

    QoSmoother smoother;
    float smoothControl = std::numeric_limits<float>::quiet_NaN(); // the control the smoother's time is for
};
