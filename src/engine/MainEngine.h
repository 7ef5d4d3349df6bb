#pragma once

#include "engine/CtrlSeq_Engine.h"
#include "engine/QoMainEngBase.h"
#include "engine/QoVantor_FxEngineHandler.h"
#include "engine/mod/QoVantor_ModEngineHandler.h"

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
struct AudioFifo;

/** The audio engine. Per block, in place on the main output bus and in this order:
    the host-clock step (tempo and position to the data handlers, reset on transport
    start, control-sequencer reset when a loop jumps back), the master gain targets,
    the control sequencer, the input gain, the modulation chain, the rack chain and
    the output gain. Host blocks longer than the prepared size are cut into pieces of
    at most that size, each with its own clock step at its own position; a block of 0
    samples does nothing. */
class MainEngine : public QoMainEngBase
{
public:
    MainEngine (FilterEngineData& filterData, ModDataHandler& modData, FxDataHandler& fxData,
                GateCtrlSeqData& seqData, AudioFifo& audioFifo);
    ~MainEngine() override;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (const juce::dsp::ProcessContextReplacing<float>& context,
                  juce::Optional<juce::AudioPlayHead::PositionInfo>& position);
    /** The full reset: chains, control sequencer and both gains. */
    void reset();
    /** Sets the two gain targets from Master In and Master Out (-12 to +12 dB). */
    void updateParams();

    /** Moves a host position on by a number of samples (time, seconds and, with a tempo,
        quarter notes), for the later pieces of a block cut in pieces. */
    static void advancePosition (juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples,
                                 double sampleRate) noexcept;

    /** The engine's latency in samples (the rack's); any thread. */
    [[nodiscard]] int getLatencySamples() const noexcept { return rackChain.getLatency(); }

    QoVantor_ModEngineHandler modChain;
    QoVantor_FxEngineHandler rackChain;
    /** Set by the processor right after construction when the host is one of Steinberg's
        or Apple Logic, whose beat positions the clock may treat specially. */
    bool steinbergOrLogicHost = false;

private:
    void processClock (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples);
    void processPiece (juce::dsp::AudioBlock<float> piece);

    juce::dsp::Gain<float> inputGain;
    juce::dsp::Gain<float> outputGain;
    // Master In and Master Out as last applied, none before the first block.
    float masterInControl = -1.0f, masterOutControl = -1.0f;
    CtrlSeq_Engine ctrlSeq;

    FilterEngineData& filterData;
    ModDataHandler& modData;
    FxDataHandler& fxData;
    GateCtrlSeqData& seqData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainEngine)
};
