#pragma once

#include "engine/mod/QoModEngineBase.h"

/** Macro source (units ModId 40-41): unit u runs macros 0 .. macroCount of its records
    4u .. 4u + 3, macro j writing channel 40 + 4u + j. A macro is a continuous value
    glided over 512 samples, or a switch giving 0 or 1; either may be shifted to bipolar. */
class QoMacroEngine : public QoModEngineBase
{
public:
    static constexpr int macrosPerUnit = 4;

    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;

private:
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    enum Mode { continuous = 0, switched = 1 };

    /** Writes a macro that is on and gliding or switched into its channel; false when its
        mode writes nothing. */
    bool processMovingMacro (const MacroData& record, QoLinearRamp& smoother, float* data, int numSamples) noexcept;

    std::array<QoLinearRamp, macrosPerUnit> macroSmoothers;
};
