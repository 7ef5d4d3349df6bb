/*
 * Reads pan and level once per block, then has the panner apply both in one pass unless the
 * context is bypassed.
 */
#include "engine/QoVantor_AmpEngine.h"

#include "data/FilterEngineData.h"
#include "engine/ModulatedParamReader.h"

QoVantor_AmpEngine::QoVantor_AmpEngine (FilterEngineData& filter, ModDataHandler&)
    : filterData (filter)
{
}

void QoVantor_AmpEngine::updateParams (int numSamples)
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);

    const auto pan = reader.read (filterData.filterPan, 0.0f, 1.0f);
    // Maps the limited 0..1 reading onto the panner's -1..1 range, so 0.5 gives 0, the centre.
    panner.setPan (2.0f * pan - 1.0f);

    // A new level applies from this block's start.
    level = reader.read (filterData.filterLevel, 0.0f, 1.0f);
}

void QoVantor_AmpEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    updateParams (static_cast<int> (context.getOutputBlock().getNumSamples()));
    if (! context.isBypassed)
        panner.process (context.getOutputBlock(), level);
}
