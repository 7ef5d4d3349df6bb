#include "engine/QoVantor_FxEngineHandler.h"

#include "data/FxDataHandler.h"
#include "data/ModDataHandler.h"
#include "engine/Filter_EngineHandler.h"

QoVantor_FxEngineHandler::QoVantor_FxEngineHandler (FilterEngineData& filterData, ModDataHandler& mod,
                                                    FxDataHandler& fx, GateCtrlSeqData& seq, AudioFifo&)
    : fxData (fx), modData (mod)
{
    unitPool[(size_t) FxIds::mainFilter] = std::make_unique<Filter_EngineHandler> (FxIds::mainFilter, filterData, mod, fx, seq);
}

QoVantor_FxEngineHandler::~QoVantor_FxEngineHandler() = default;

FxId QoVantor_FxEngineHandler::getUnitId (int position) const noexcept
{
    const auto* unit = units.at (position);
    return unit != nullptr ? unit->getFxId() : FxIds::none;
}

void QoVantor_FxEngineHandler::setModSigBlks (juce::dsp::AudioBlock<float>& block)
{
    modSigBlock = block;
    for (auto& unit : unitPool)
        if (unit != nullptr)
            unit->setModSigBlk (block);
}

void QoVantor_FxEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    copyStorage.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    copyStorage.clear();
    copyBlock = juce::dsp::AudioBlock<float> (copyStorage);
    rackMixer.prepare (spec, Filter_EngineHandler::maxLatencySamples);

    for (auto& unit : unitPool)
        if (unit != nullptr)
        {
            unit->setModSigBlk (modSigBlock);
            unit->setCopyBlk (copyBlock);
            unit->prepare (spec);
        }

    // Off the audio thread: the order can be read with a wait.
    updateFxChain (fxData.getRackOrder());
}

void QoVantor_FxEngineHandler::reset()
{
    modData.blockLength = 0;
    modSigBlock.clear();
    for (auto* unit : units)
        unit->reset();
    rackMixer.reset();
}

void QoVantor_FxEngineHandler::updateFxChain (const FxRackOrder& order)
{
    // A unit that enters the rack starts from a clean state, as a new one would.
    units.rebuild (
        order, [this] (FxId id) { return juce::isPositiveAndBelow (id, numFxIds) ? unitPool[(size_t) id].get() : nullptr; },
        [] (QoFxEngineBase& entering) { entering.reset(); });
    updateLatency();
}

void QoVantor_FxEngineHandler::updateLatency() noexcept
{
    int sum = 0;
    for (const auto* unit : units)
        sum += unit->getNumLatency();
    latency.store (juce::jmin (sum, Filter_EngineHandler::maxLatencySamples), std::memory_order_relaxed);
}

void QoVantor_FxEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The rebuild waits for the next block while a writer holds the order.
    if (FxRackOrder order; fxData.takeChangedRackOrder (order))
        updateFxChain (order);
    // The dry side follows a latency change (a new filter type) from the next block on.
    rackMixer.setWetLatency (getLatency());
    rackMixer.setWetMixProportion (fxData.rackOn ? 1.0f : 0.0f);
    rackMixer.pushDrySamples (context.getInputBlock());

    for (auto* unit : units)
        unit->process (context);
    for (auto* unit : units)
        unit->updateDispSig();

    // The main filter's latency follows its filter type, which may change in any block.
    updateLatency();

    rackMixer.mixWetSamples (context.getOutputBlock());
}
