#pragma once

#include "engine/Filter_EngineBase.h"
#include "engine/QoFxEngineBase.h"
#include "engine/QoVantor_AmpEngine.h"
#include "dsp/QoBlockDelay.h"
#include "dsp/QoBlockDryWetMixer.h"

class FilterEngineData;
class Filter_DisplayPublisher;

/** The main-filter rack unit: the engine that "Filter Type" selects, the pan and level
    stage on the filtered signal, a dry/wet mixer whose dry path is delayed by the
    engine's latency, the power switch and the switching by a control-sequencer lane.

    Every engine is built by the constructor and prepared by prepare, so a change of
    filter type on the audio thread only swaps a pointer and restarts the engine. A
    type without an engine passes the signal through the pan and level stage. */
class Filter_EngineHandler : public QoFxEngineBase
{
public:
    static constexpr int numFilterTypes = Filter_EngineBase::numFilterTypes;
    /** Longest engine latency the dry paths can follow. */
    static constexpr int maxLatencySamples = 128;

    Filter_EngineHandler (FxId fxId, FilterEngineData& filterData, ModDataHandler& modData,
                          FxDataHandler& fxData, GateCtrlSeqData& seqData);
    ~Filter_EngineHandler() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void setModSigBlk (juce::dsp::AudioBlock<float>& block) override;
    /** The current engine's latency; any thread. */
    [[nodiscard]] int getNumLatency() const override { return latency.load (std::memory_order_relaxed); }

    /** The filter type whose engine (or pass-through) is in use, -1 before the first selection. */
    [[nodiscard]] int getCurrentType() const noexcept { return currentType; }

private:
    void updateParams (bool power, int numSamples);
    void selectEngine (int filterType);
    void processWetPath (const juce::dsp::ProcessContextReplacing<float>& context);

    /** Where the crossfade heads in this block: from which sample, and to which path. */
    struct SwitchTarget
    {
        int offset = 0;
        bool filtered = false;
    };
    [[nodiscard]] SwitchTarget switchTarget (bool power, int lane, int numSamples) const noexcept;
    /** True while the copy of the input is faded out, so the block takes the filtered path alone. */
    [[nodiscard]] bool copyIsOut() const noexcept;
    /** True once the filtered path adds nothing to the output: its wet share and input
        both stand at 0, and its dry delay holds only zeros. */
    [[nodiscard]] bool wetPathIsSilent() const noexcept;
    /** Power off, lane (1..16) switching, or the fade back after either: the 8 ms
        crossfade between the filtered path and a delayed copy of the input. */
    void processSwitched (const juce::dsp::ProcessContextReplacing<float>& context, SwitchTarget target);
    void keepBypassDelayFed (const juce::dsp::AudioBlock<const float>& input);
    void delayThroughBypass (juce::dsp::AudioBlock<float>& block);

    FilterEngineData& filterData;
    std::array<std::unique_ptr<Filter_EngineBase>, numFilterTypes> engines;
    Filter_EngineBase* engine = nullptr;
    int currentType = -1;
    bool engineStopped = false;
    std::atomic<int> latency { 0 };

    QoVantor_AmpEngine ampStage;
    // The engines' latencies are whole samples, so both dry paths are plain block delays.
    QoBlockDryWetMixer mixer;
    QoBlockDelay bypassDelay;
    std::unique_ptr<Filter_DisplayPublisher> displayPublisher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_EngineHandler)
};
