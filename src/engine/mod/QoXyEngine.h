#pragma once

#include "engine/mod/QoModEngineBase.h"

/** XY-pad source (units ModId 16-19): pad n writes X into channel 16 + 2n and Y into
    channel 17 + 2n, each mapped from 0..1 to -0.5..+0.5 and glided over 512 samples. */
class QoXyEngine : public QoModEngineBase
{
public:
    QoXyEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;

    /** The first of the unit's two channels. */
    [[nodiscard]] int firstChannel() const noexcept { return ModIds::firstXy + 2 * index; }

private:
    void handleParamMod (const XyData& record) noexcept;

    QoLinearRamp smootherX, smootherY; // in -1..+1 before the final halving
};
