/*
 * Runs the two Dual units on a 2x oversampled block, either one after the other or side by side
 * and averaged, then downsamples. After filtering, process calls calcGuiCoefs, which stores the
 * units' display values and on states and raises displayFresh with release order. publishDisplay
 * runs on the message thread, takes that flag with acquire order and rebuilds the coefficient
 * vector. prepare must run first, since process returns at once while there is no oversampler.
 */
#include "engine/Filter_DualEngine.h"

#include "data/FilterEngineData.h"
#include "engine/ModulatedParamReader.h"

Filter_DualEngine::Filter_DualEngine (FilterEngineData& filter, ModDataHandler& mod,
                                      FxDataHandler& fx, GateCtrlSeqData& seq)
    : Filter_EngineBase (filter, mod, fx, seq)
{
}

void Filter_DualEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);
    oversampler = makeOversampler (newSpec);
    latencySamples = oversampler->getLatencySamples();

    for (auto& unit : units)
        unit.prepare (newSpec);

    // Two channels of twice the largest block, the oversampled length, hold the second path of
    // parallel routing.
    parallelBuffer.setSize (2, static_cast<int> (2 * newSpec.maximumBlockSize));
    parallelBuffer.clear();
    restart();
}

void Filter_DualEngine::reset()
{
    for (auto& unit : units)
        unit.reset();
}

void Filter_DualEngine::restart()
{
    for (auto& unit : units)
        unit.restart();
    if (oversampler != nullptr)
        oversampler->reset();
    // Both start as on, and a pending update is forced, so the first processed block hands over
    // display values.
    unitOnSeen = { true, true };
    displayUpdatePending = true;
}

void Filter_DualEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    // An empty or unprepared block is left untouched, and no display update happens.
    if (numSamples < 1 || oversampler == nullptr)
        return;

    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    std::array<bool, 2> unitOn {};
    for (size_t i = 0; i < units.size(); ++i)
    {
        unitOn[i] = filterData.dualFilter[i].on;
        if (unitOn[i] != unitOnSeen[i])
        {
            // An on/off change forces the next hand-off even when no display value moved.
            displayUpdatePending = true;
            unitOnSeen[i] = unitOn[i];
        }
        // An off unit keeps its old targets, and its ramps resume from them when it comes back on.
        if (unitOn[i])
            units[i].updateParams (reader, filterData);
    }

    // Only as many channels as were prepared go through the oversampler.
    auto channels = block.getSubsetChannelBlock (0, juce::jmin (block.getNumChannels(), (size_t) spec.numChannels));
    auto upsampled = oversampler->processSamplesUp (channels);

    switch (static_cast<int> (filterData.dualRouting))
    {
        case serial:
            for (size_t i = 0; i < units.size(); ++i)
                if (unitOn[i])
                    units[i].processLoop (upsampled);
            break;

        case parallel:
        {
            const auto numParallel = juce::jmin (upsampled.getNumChannels(), (size_t) parallelBuffer.getNumChannels());
            auto second = juce::dsp::AudioBlock<float> (parallelBuffer)
                              .getSubsetChannelBlock (0, numParallel)
                              .getSubBlock (0, upsampled.getNumSamples());
            // The second path starts as a copy of the upsampled signal, with at most two channels.
            second.copyFrom (upsampled);
            if (unitOn[0])
                units[0].processLoop (upsampled);
            if (unitOn[1])
                units[1].processLoop (second);
            // Sum, then halve. With both units off, (x + x) / 2 returns the signal unchanged.
            upsampled.getSubsetChannelBlock (0, numParallel).add (second);
            upsampled.multiplyBy (0.5f);
            break;
        }

        default:
            // Any other routing runs neither unit, so the signal passes only through the
            // oversampler.
            break;
    }

    oversampler->processSamplesDown (channels);
    calcGuiCoefs();
}

void Filter_DualEngine::calcGuiCoefs()
{
    bool changed = false;
    for (auto& unit : units)
        changed = unit.handOverDisplayValues (displayUpdatePending) || changed;

    if (changed)
    {
        // The forced flag clears only once a hand-off has stored.
        displayUpdatePending = false;
        for (size_t i = 0; i < units.size(); ++i)
            shownUnitOn[i].store (unitOnSeen[i], std::memory_order_relaxed);
        // Release order makes the on states and unit values stored before it visible to
        // publishDisplay's acquire.
        displayFresh.store (true, std::memory_order_release);
    }
}

void Filter_DualEngine::publishDisplay()
{
    // Taking the flag means each hand-off is rebuilt at most once.
    if (! displayFresh.exchange (false, std::memory_order_acquire))
        return;

    // Both on: 12 values; one on: its 6 values and its index; none: empty.
    std::vector<float> coefs;
    const bool firstOn = shownUnitOn[0].load (std::memory_order_relaxed);
    const bool secondOn = shownUnitOn[1].load (std::memory_order_relaxed);
    if (firstOn)
        coefs = units[0].createDrawCoefs();
    if (secondOn)
    {
        const auto second = units[1].createDrawCoefs();
        // If the first unit gave nothing, the second's six values get index 1.
        const bool alone = coefs.empty();
        coefs.insert (coefs.end(), second.begin(), second.end());
        if (alone)
            coefs.push_back (1.0f);
    }
    else if (firstOn && coefs.size() == 6)
    {
        coefs.push_back (0.0f);
    }

    filterData.dualDispCoefs = std::move (coefs);
    // Raised on every rebuild, including one that leaves the vector empty.
    filterData.dualDispChanged = true;
}
