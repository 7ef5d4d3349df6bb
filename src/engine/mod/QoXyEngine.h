#pragma once

#include "engine/mod/QoModEngineBase.h"

/** XY-pad source (units ModId 16-19): pad n writes X into channel 16 + 2n and Y into
    channel 17 + 2n, each mapped from 0..1 to -0.5..+0.5 and glided over 512 samples. */
class QoXyEngine : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void updateDispSig() override;

private:
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    void handleParamMod (const XyData& record) noexcept;

    // In the output's -0.5..0.5: a glide of halved values is the halved glide, to the bit.
    QoLinearRamp smootherX, smootherY;
};
