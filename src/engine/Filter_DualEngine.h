#pragma once

#include "engine/DualFilterfProc.h"
#include "engine/Filter_EngineBase.h"

/** Filter type 2, "Dual": two filter units (drive plus SVF or ladder each) in series
    or in parallel on a 2x oversampled signal. In parallel the two paths are averaged,
    so a unit that is off contributes the dry signal. */
class Filter_DualEngine : public Filter_EngineBase
{
public:
    Filter_DualEngine (FilterEngineData& filterData, ModDataHandler& modData,
                       FxDataHandler& fxData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void restart() override;
    [[nodiscard]] int getLatencySamp() const override { return latencySamples; }
    void publishDisplay() override;

    enum Routing { serial = 0, parallel = 1 };

private:
    void calcGuiCoefs();

    std::array<DualFilterfProc, 2> units { DualFilterfProc (0), DualFilterfProc (1) };
    std::array<bool, 2> unitOnSeen { true, true };
    std::unique_ptr<QoHalfBandOversampler> oversampler;
    juce::AudioBuffer<float> parallelBuffer;
    int latencySamples = 0;

    // Audio thread -> message thread: which units were on when the display values were handed over.
    std::array<std::atomic<bool>, 2> shownUnitOn { true, true };
    std::atomic<bool> displayFresh { false };
};
