/*
 * Runs the main-filter rack unit. The constructor builds one engine per filter type, and prepare
 * prepares them all, so that selectEngine can later switch type by swapping the `engine` pointer,
 * restarting it and passing its latency to the mixer and the bypass delay. Each block, process
 * reads power and the followed lane. When power is on, no lane is followed and the input copy is
 * faded out, the block goes straight through the wet path. In every other case processSwitched
 * crossfades, using the copyGain and processedGain ramps, between the filtered path and a copy of
 * the input delayed by the same latency. The `engineStopped` flag is shared between the two
 * branches: it records that the engine was skipped while silent, so it gets restarted before it
 * runs again.
 */
#include "engine/Filter_EngineHandler.h"

#include "data/FilterEngineData.h"
#include "data/FxDataHandler.h"
#include "data/GateCtrlSeqData.h"
#include "engine/CtrlSeqLane.h"
#include "engine/Filter_DisplayPublisher.h"
#include "engine/Filter_DualEngine.h"
#include "engine/Filter_FormantEngine.h"
#include "engine/Filter_ResoEngine.h"
#include "engine/Filter_ResonatorEngine.h"
#include "engine/Filter_SvfEngine.h"
#include "engine/Filter_XoverEngine.h"
#include "engine/ModulatedParamReader.h"

namespace
{
constexpr int svfType = 0;
constexpr int threeBandType = 1;
constexpr int dualType = 2;
constexpr int crossoverType = 3;
constexpr int formantType = 4;
constexpr int resonatorType = 5;
// Floor for the wet share while power is on. Without it a mix control at 0 would set the wet share
// to exactly 0, and wetPathIsSilent, which relies on only the power switch doing that, could stop
// the engine.
constexpr float minimumWetProportion = 0.000001f;

// Maps a type index to its engine, for example 2 to the Dual engine. An index without a case gives
// nullptr, which the handler treats as a type that passes through the amp stage only.
std::unique_ptr<Filter_EngineBase> createEngine (int type, FilterEngineData& filter, ModDataHandler& mod,
                                                 FxDataHandler& fx, GateCtrlSeqData& seq)
{
    switch (type)
    {
        case svfType: return std::make_unique<Filter_SvfEngine> (filter, mod, fx, seq);
        case threeBandType: return std::make_unique<Filter_ResoEngine> (filter, mod, fx, seq);
        case dualType: return std::make_unique<Filter_DualEngine> (filter, mod, fx, seq);
        case crossoverType: return std::make_unique<Filter_XoverEngine> (filter, mod, fx, seq);
        case formantType: return std::make_unique<Filter_FormantEngine> (filter, mod, fx, seq);
        case resonatorType: return std::make_unique<Filter_ResonatorEngine> (filter, mod, fx, seq);
        default: return nullptr;
    }
}
} // namespace

Filter_EngineHandler::Filter_EngineHandler (FxId id, FilterEngineData& filter, ModDataHandler& mod,
                                            FxDataHandler& fx, GateCtrlSeqData& seq)
    : QoFxEngineBase (id, fx, mod, seq), filterData (filter), ampStage (filter, mod)
{
    // Types 0 to 5 each hit a case in createEngine, so every slot gets an engine here; the null
    // checks elsewhere cover an empty slot.
    for (int type = 0; type < numFilterTypes; ++type)
        engines[(size_t) type] = createEngine (type, filter, mod, fx, seq);

    // The publisher holds the engine array. The destructor resets it first, so it stops before the
    // engines are destroyed.
    displayPublisher = std::make_unique<Filter_DisplayPublisher> (engines);
}

Filter_EngineHandler::~Filter_EngineHandler()
{
    displayPublisher.reset(); // stops polling before the engines go
}

void Filter_EngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();

    for (auto& e : engines)
        if (e != nullptr)
        {
            // Engine prepare may allocate (oversamplers, buffers), which is why every engine is
            // prepared here rather than when the type changes. Each engine also gets the current
            // modulation block.
            e->prepare (spec);
            e->setModSigBlk (modSigBlock);
        }

    // Both dry paths are sized for maxLatencySamples (128). selectEngine clamps any larger engine
    // latency to this.
    mixer.prepare (spec, maxLatencySamples);
    bypassDelay.prepare (maxLatencySamples, (int) spec.maximumBlockSize);

    // Select now, so the latency is right before the first block.
    currentType = -1;
    // Together with currentType = -1, this makes selectEngine treat even an unchanged type as new.
    // It therefore restarts the engine and resets latency, mixer and bypass delay for the new
    // spec.
    engine = nullptr;
    engineStopped = false;
    selectEngine (filterData.filterType);

    // Runs after the selection, so the reset reaches the engine now in use.
    reset();
    prepared = true;
}

void Filter_EngineHandler::reset()
{
    // Only the current engine is reset. Any other engine is restarted by selectEngine when it
    // becomes current.
    if (engine != nullptr)
        engine->reset();
    mixer.reset();
}

void Filter_EngineHandler::setModSigBlk (juce::dsp::AudioBlock<float>& block)
{
    // Every engine, not only the current one, gets the block, so an engine selected later already
    // reads the same modulation signal.
    QoFxEngineBase::setModSigBlk (block);
    ampStage.setModSigBlk (block);
    for (auto& e : engines)
        if (e != nullptr)
            e->setModSigBlk (block);
}

// Example: type 7 while type 2 is in use keeps type 2; type 7 with currentType -1 selects type 0.
void Filter_EngineHandler::selectEngine (int filterType)
{
    // A type outside the list keeps what is in use; with nothing in use yet it falls
    // back to the default SVF, so the unit never runs without a defined selection.
    if (! juce::isPositiveAndBelow (filterType, numFilterTypes))
    {
        if (currentType >= 0)
            return;
        filterType = svfType;
    }

    // Returning on an unchanged type makes the call from every block cheap, and it does not
    // restart the running engine.
    if (filterType == currentType)
        return;

    engine = engines[(size_t) filterType].get();
    currentType = filterType;
    // The engine may still hold state from when it was last in use, so restart returns it to its
    // just-prepared state.
    if (engine != nullptr)
        engine->restart();

    // Example: an engine reporting 200 samples is held at 128; a null engine counts as 0. The wet
    // latency, the bypass delay and the value the host reads all get the same number, so the dry,
    // copy and filtered paths stay aligned.
    const auto engineLatency = engine != nullptr ? juce::jmin (engine->getLatencySamp(), maxLatencySamples) : 0;
    mixer.setWetLatency (engineLatency);
    bypassDelay.setDelay (engineLatency);
    latency.store (engineLatency, std::memory_order_relaxed);
}

void Filter_EngineHandler::updateParams (bool power, int numSamples)
{
    // Selection runs once per block, so a type change takes effect at the start of the next block.
    selectEngine (filterData.filterType);

    if (power)
    {
        const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
        mixer.setWetMixProportion (reader.read (filterData.filterMix, minimumWetProportion, 1.0f));
    }
    else
    {
        // Power off is the only place the wet share is set to 0; this is what wetPathIsSilent
        // waits for.
        mixer.setWetMixProportion (0.0f);
    }
}

void Filter_EngineHandler::processWetPath (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The dry samples are pushed before the engine overwrites the block in place; the mixer delays
    // them by the wet latency set in selectEngine.
    mixer.pushDrySamples (context.getInputBlock());
    if (engine != nullptr)
        engine->process (context);
    // The amp stage runs even with a null engine, which gives the pass-through with pan and level.
    ampStage.process (context);
    mixer.mixWetSamples (context.getOutputBlock());
}

void Filter_EngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto numSamples = static_cast<int> (context.getOutputBlock().getNumSamples());
    // An empty block changes nothing: no selection and no parameter update.
    if (numSamples < 1)
        return;

    const bool power = filterData.filterOn;
    updateParams (power, numSamples);

    // Read once: another thread may write the lane while this block runs.
    const int lane = CtrlSeqLane::followed (fxData.mainFilterTrack, seqData.ctrlSeqOn);

    // Fast path: power on, no lane followed and the copy fully faded out, so no crossfade work is
    // needed.
    if (power && lane == 0 && copyIsOut())
    {
        // The ramps stand at the filtered path, so the next switch fades from there.
        processedGain.setCurrentAndTargetValue (1.0f);
        // The bypass delay is still fed here, so that when a switch starts, its delayed copy holds
        // the recent input rather than old samples.
        keepBypassDelayFed (context.getInputBlock());
        processWetPath (context);
    }
    else
    {
        processSwitched (context, switchTarget (power, lane, numSamples));
    }
}

Filter_EngineHandler::SwitchTarget Filter_EngineHandler::switchTarget (bool power, int lane, int numSamples) const noexcept
{
    // Power off gives {0, false}: the crossfade heads to the input copy from the block's first
    // sample.
    if (! power)
        return {};
    // Power on with no lane: the fade back to the filtered path starts at sample 0.
    if (lane == 0)
        return { 0, true };

    // Lane 1..16 reads laneEvents[lane - 1]. Its offset is limited to 0..numSamples - 2; for
    // example, offset 100 in a 64-sample block becomes 62, and a 1-sample block gives 0.
    const auto& event = seqData.laneEvents[(size_t) (lane - 1)];
    return { juce::jmax (0, juce::jmin ((int) event.sampleOffset, numSamples - 2)), event.state };
}

bool Filter_EngineHandler::copyIsOut() const noexcept
{
    // Both conditions are needed: a ramp still moving toward 0 does not count as faded out.
    return ! copyGain.isSmoothing() && copyGain.getCurrentValue() == 0.0f;
}

bool Filter_EngineHandler::wetPathIsSilent() const noexcept
{
    // Only the power switch sets the wet share to 0, and its 50 ms slide outlasts the
    // input's 8 ms fade plus any latency, so the dry delay has emptied by then. A lane
    // never stops the engine.
    return mixer.wetIsSilent() && ! processedGain.isSmoothing() && processedGain.getCurrentValue() == 0.0f;
}

void Filter_EngineHandler::keepBypassDelayFed (const juce::dsp::AudioBlock<const float>& input)
{
    // Only the channels the spec was prepared for are pushed; for example, a 4-channel block with
    // a 2-channel spec pushes channels 0 and 1.
    bypassDelay.push (input.getSubsetChannelBlock (0, juce::jmin (input.getNumChannels(), (size_t) spec.numChannels)));
}

void Filter_EngineHandler::delayThroughBypass (juce::dsp::AudioBlock<float>& block)
{
    bypassDelay.process (block);
}

void Filter_EngineHandler::processSwitched (const juce::dsp::ProcessContextReplacing<float>& context, SwitchTarget target)
{
    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    // The copy is limited to the channels and samples that copyBlock holds.
    const auto numChannels = juce::jmin (block.getNumChannels(), copyBlock.getNumChannels());
    const auto numCopied = juce::jmin (block.getNumSamples(), copyBlock.getNumSamples());
    auto copy = copyBlock.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numCopied);
    copy.copyFrom (block);
    // The unfiltered copy is delayed like the filtered path, so the output keeps the
    // latency the host was told, whatever the switch state.
    delayThroughBypass (copy);

    // The two ramps head in opposite directions, so the crossfade moves toward one path and away
    // from the other.
    copyGain.setTargetValue (target.filtered ? 0.0f : 1.0f);
    processedGain.setTargetValue (target.filtered ? 1.0f : 0.0f);

    // Samples before the offset stay at the current gains, and the ramps start at the offset.
    // Example: offset 20 in a 64-sample block holds samples 0..19 and ramps samples 20..63.
    const auto held = static_cast<size_t> (juce::jmin (target.offset, numSamples));
    if (held > 0)
    {
        copy.getSubBlock (0, juce::jmin (held, copy.getNumSamples())).multiplyBy (copyGain.getCurrentValue());
        block.getSubBlock (0, held).multiplyBy (processedGain.getCurrentValue());
    }
    // Multiplying by a SmoothedValue advances it one step per sample, so the ramps move only over
    // the part after the offset.
    copy.getSubBlock (juce::jmin (held, copy.getNumSamples())).multiplyBy (copyGain);
    block.getSubBlock (held).multiplyBy (processedGain);

    // Checked after the gains are applied, so the block that brings processedGain to 0 already
    // counts.
    if (wetPathIsSilent())
    {
        // Nothing of the filtered path would be heard: the engine rests until power returns.
        engineStopped = true;
        // The block holds only the input scaled to 0. The engine is skipped, so the output is the
        // delayed copy alone.
        block.clear();
    }
    else
    {
        // An engine that skipped blocks is restarted, so it does not resume from state left before
        // it stopped.
        if (engineStopped && engine != nullptr)
            engine->restart();
        engineStopped = false;
        // The block was scaled by processedGain above, so the fade acts on the engine's input and
        // on the dry signal the mixer receives, not on the engine's output.
        processWetPath (context);
    }
    // The delayed copy is added onto the matching channels and samples of the output.
    block.getSubsetChannelBlock (0, copy.getNumChannels()).getSubBlock (0, copy.getNumSamples()).add (copy);
}
