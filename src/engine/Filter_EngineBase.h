#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoHalfBandOversampler.h"
#include "dsp/Scurve.h"

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;

/** Base of the main-filter engines. The main-filter unit builds every engine it knows
    and prepares them all up front, so that switching the filter type on the audio
    thread is a pointer swap plus restart(), with no allocation.

    Threads: prepare on the host's prepare thread; process, reset and restart on the
    audio thread; publishDisplay on the message thread. */
class Filter_EngineBase : public juce::dsp::ProcessorBase
{
public:
    /** "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator". */
    static constexpr int numFilterTypes = 6;

    Filter_EngineBase (FilterEngineData& filterData, ModDataHandler& modData,
                       FxDataHandler& fxData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& newSpec) override { spec = newSpec; }
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    /** Brings the engine back to the state of one just built and prepared (filter states
        cleared, smoothed values at their start), without allocating. The unit calls it
        when the engine becomes the current one. */
    virtual void restart() { reset(); }

    /** Delay in samples that the engine adds (its oversampler's, made integer). */
    [[nodiscard]] virtual int getLatencySamp() const { return 0; }

    /** Message thread: turns the latest display values that process left behind into
        the response coefficients the editor reads. Does nothing when none are new. */
    virtual void publishDisplay() {}

    void setModSigBlk (const juce::dsp::AudioBlock<float>& block) noexcept { modSigBlock = block; }

protected:
    /** The 2x half-band IIR oversampler of the drive engines. Its latency is integer, so
        the reported delay is the one the output really has and the unit's dry path can
        be aligned to it exactly. Allocates. */
    [[nodiscard]] static std::unique_ptr<QoHalfBandOversampler> makeOversampler (const juce::dsp::ProcessSpec& spec);

    juce::SharedResourcePointer<Scurve> scurve;
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };

    /** Forces the first display update after a (re)start. */
    bool displayUpdatePending = true;
    /** Sub-blocks of the oversampled signal between parameter and coefficient updates. */
    static constexpr int subBlockLength = 64;

    juce::dsp::AudioBlock<float> modSigBlock;
    FilterEngineData& filterData;
    ModDataHandler& modData;
    FxDataHandler& fxData;
    GateCtrlSeqData& seqData;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_EngineBase)
};
