#include "engine/mod/QoVantor_ModEngineHandler.h"

#include "engine/mod/QoEnvfEngine.h"
#include "engine/mod/QoGateSeqEngine.h"
#include "engine/mod/QoLfoEngine.h"
#include "engine/mod/QoMacroEngine.h"
#include "engine/mod/QoMathEngine.h"
#include "engine/mod/QoRndEngine.h"
#include "engine/mod/QoShaperEngine.h"
#include "engine/mod/QoStepSeqEngine.h"
#include "engine/mod/QoTwodLfoEngine.h"
#include "engine/mod/QoXyEngine.h"

namespace
{
template <typename Engine>
std::unique_ptr<QoModEngineBase> makeEngine (ModId id, int index, ModDataHandler& modData, GateCtrlSeqData& seqData)
{
    return std::make_unique<Engine> (id, index, modData, seqData);
}

using EngineFactory = std::unique_ptr<QoModEngineBase> (*) (ModId, int, ModDataHandler&, GateCtrlSeqData&);

template <typename... Engines>
constexpr std::array<EngineFactory, sizeof... (Engines)> factoriesFor() noexcept
{
    return { makeEngine<Engines>... };
}

// The engine of each kind, by ModKind; a missing engine does not compile.
constexpr auto engineFactories = factoriesFor<QoLfoEngine, QoRndEngine, QoEnvfEngine, QoXyEngine, QoStepSeqEngine,
                                              QoShaperEngine, QoTwodLfoEngine, QoMacroEngine, QoGateSeqEngine,
                                              QoMathEngine>();
static_assert (engineFactories.size() == numModKinds, "one engine per modulation-unit kind");

// The 42 engines and their records do not all stay in the first-level cache from one
// block to the next; the lines a block reads first (an engine keeps them at its start)
// are fetched while the unit before it runs.
void prefetchHotLines (const QoModEngineBase* engine) noexcept
{
    constexpr int hotLines = 4;
    for (int line = 0; line < hotLines; ++line)
        __builtin_prefetch (reinterpret_cast<const char*> (engine) + 64 * line);
}
} // namespace

QoVantor_ModEngineHandler::QoVantor_ModEngineHandler (ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : modData (modDataToUse), seqData (seqDataToUse)
{
    // Units are named by the first identifier of their kind plus their index.
    for (size_t k = 0; k < modUnitKinds.size(); ++k)
    {
        const auto& kind = modUnitKinds[k];
        for (int index = 0; index < kind.numUnits; ++index)
            engines[(size_t) (kind.firstId + index)] = engineFactories[k] (kind.firstId + index, index, modData, seqData);
    }
}

QoVantor_ModEngineHandler::~QoVantor_ModEngineHandler() = default;

void QoVantor_ModEngineHandler::setModSigBlks (juce::dsp::AudioBlock<float>& block)
{
    modSigBlock = block;
    heldSamples.fill (0);
    planChannelHolds();
    for (auto& engine : engines)
        if (engine != nullptr)
            engine->setModSigBlock (block);
}

void QoVantor_ModEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    for (auto& engine : engines)
        if (engine != nullptr)
            engine->prepare (spec);
    reset();
}

void QoVantor_ModEngineHandler::reset()
{
    modData.blockLength = 0;
    heldSamples.fill (0);
    for (auto& engine : engines)
        if (engine != nullptr)
            engine->reset();
}

void QoVantor_ModEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (modData.biStatesChanged)
        updateUnitBiStates();
    updateModChain();

    if (modSigBlock.getNumChannels() == 0)
        return;

    if (! modData.modRackPower)
    {
        // the whole length, so that the hold step after switching back on starts at 0
        modSigBlock.clear();
        heldSamples.fill ((int) modSigBlock.getNumSamples());
        return;
    }

    const int n = (int) juce::jmin (context.getOutputBlock().getNumSamples(), modSigBlock.getNumSamples());
    const int previousLength = modData.blockLength;
    modData.blockLength = n;
    if (previousLength > 0)
        prepareModSigBlks (previousLength, n);

    // a unit's display fields are written while its engine is still in cache; no unit reads another's
    const auto* const end = units.end();
    for (auto* position = units.begin(); position != end; ++position)
    {
        auto* unit = *position;
        if (position + 1 != end)
            prefetchHotLines (position[1]);
        unit->process (context);
        unit->updateDispSig();
    }
}

void QoVantor_ModEngineHandler::prepareModSigBlks (int previousLength, int numSamples) noexcept
{
    const int length = (int) modSigBlock.getNumSamples();
    if (previousLength <= 0 || length == 0)
        return;

    const int lastIndex = juce::jmin (previousLength, length) - 1;
    // a channel already holding one value over both the block and its last sample keeps it
    const int needed = juce::jmax (numSamples, lastIndex + 1);
    // beyond the prepared length a unit writes only the start of its channels
    const bool unitsWriteWhole = numSamples <= (int) spec.maximumBlockSize;
    const int readIndex = juce::jlimit (0, length - 1, juce::jmin (numSamples - 1, QoModEngineBase::lastSampleRead));
    const auto fill = [&] (size_t channel)
    {
        float* data = modSigBlock.getChannelPointer (channel);
        const float held = data[lastIndex];
        std::fill_n (data, numSamples, held); // inline: a library call costs as much as 32 samples
    };

    if (unitsWriteWhole)
    {
        // after a block of the same length up to the read sample, it is the last sample already
        if (readIndex != lastIndex)
            for (int i = 0; i < numReadSampleChannels; ++i)
            {
                float* data = modSigBlock.getChannelPointer (readSampleChannels[(size_t) i]);
                data[readIndex] = data[lastIndex];
            }
    }
    else
    {
        for (int i = 0; i < numReadSampleChannels; ++i)
            fill (readSampleChannels[(size_t) i]);
    }
    for (int i = 0; i < numWholeWrittenChannels; ++i)
        fill (wholeWrittenChannels[(size_t) i]);

    // a channel no unit writes is filled only where it does not hold one value yet
    for (int i = 0; i < numUnwrittenChannels; ++i)
    {
        const auto channel = unwrittenChannels[(size_t) i];
        auto& held = heldSamples[channel];
        if (held >= needed)
            continue;
        fill (channel);
        held = held > lastIndex ? juce::jmax (held, numSamples) : numSamples;
    }
}

void QoVantor_ModEngineHandler::planChannelHolds() noexcept
{
    const auto previousHolds = channelHolds;
    channelHolds.fill (ChannelHold::whole);
    bool mathUnitAhead = false;
    for (const auto* unit : units)
    {
        // a math unit reads its operands whole, its own channel included, before it writes
        mathUnitAhead = mathUnitAhead || ModIds::kindOf (unit->getModId()) == ModKind::math;
        const int first = unit->firstChannel();
        const int end = first + unit->numOutputs();
        if (end > (int) juce::jmin (modSigBlock.getNumChannels(), channelHolds.size()))
            continue; // a block without the unit's channels: the unit writes nothing
        for (int channel = first; channel < end; ++channel)
            channelHolds[(size_t) channel] = mathUnitAhead ? ChannelHold::wholeWritten : ChannelHold::readSample;
    }

    // What the units wrote is no held value: a channel they leave starts its hold afresh.
    for (size_t channel = 0; channel < channelHolds.size(); ++channel)
        if (channelHolds[channel] == ChannelHold::whole && previousHolds[channel] != ChannelHold::whole)
            heldSamples[channel] = 0;

    numReadSampleChannels = numWholeWrittenChannels = numUnwrittenChannels = 0;
    const auto numChannels = juce::jmin (modSigBlock.getNumChannels(), channelHolds.size());
    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        switch (channelHolds[channel])
        {
            case ChannelHold::readSample:   readSampleChannels[(size_t) numReadSampleChannels++] = (uint8_t) channel; break;
            case ChannelHold::wholeWritten: wholeWrittenChannels[(size_t) numWholeWrittenChannels++] = (uint8_t) channel; break;
            case ChannelHold::whole:        unwrittenChannels[(size_t) numUnwrittenChannels++] = (uint8_t) channel; break;
        }
    }
}

void QoVantor_ModEngineHandler::updateModChain() noexcept
{
    ModRackOrder order;
    if (! modData.takeChangedRackOrder (order))
        return; // unchanged, or a writer holds the order: the next block takes it

    // identifiers without an engine (second outputs, hand-edited states) create nothing
    units.rebuild (
        order, [this] (ModId id) { return ModIds::isValid (id) ? engines[(size_t) id].get() : nullptr; },
        [] (QoModEngineBase& entering) { entering.restart(); });
    planChannelHolds();
}

void QoVantor_ModEngineHandler::updateUnitBiStates() noexcept
{
    modData.biStatesChanged = false;
    modData.refreshUnitBiStates();
}

const QoModEngineBase* QoVantor_ModEngineHandler::getUnit (int position) const noexcept
{
    return units.at (position);
}

const QoModEngineBase* QoVantor_ModEngineHandler::getEngine (ModId id) const noexcept
{
    return ModIds::isValid (id) ? engines[(size_t) id].get() : nullptr;
}
