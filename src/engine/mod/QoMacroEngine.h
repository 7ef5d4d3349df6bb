#pragma once

#include "engine/mod/QoModEngineBase.h"

/** Macro source (units ModId 40-41): unit u runs macros 0 .. macroCount of its records
    4u .. 4u + 3, macro j writing channel 40 + 4u + j. A macro is a continuous value
    glided over 512 samples, or a switch giving 0 or 1; either may be shifted to bipolar. */
class QoMacroEngine : public QoModEngineBase
{
public:
    static constexpr int macrosPerUnit = 4;

    QoMacroEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    [[nodiscard]] int firstChannel() const noexcept { return ModIds::firstMacro + macrosPerUnit * index; }

private:
    enum Mode { continuous = 0, switched = 1 };

    /** Writes macro j into its channel; false when the macro's mode writes nothing. */
    bool processMacro (const MacroData& record, QoLinearRamp& smoother, float* data, int numSamples) noexcept;

    std::array<QoLinearRamp, macrosPerUnit> macroSmoothers;
};
