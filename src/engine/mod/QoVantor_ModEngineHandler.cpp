#include "engine/mod/QoVantor_ModEngineHandler.h"

QoVantor_ModEngineHandler::QoVantor_ModEngineHandler (ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : modData (modDataToUse), seqData (seqDataToUse)
{
}

QoVantor_ModEngineHandler::~QoVantor_ModEngineHandler() = default;

void QoVantor_ModEngineHandler::setModSigBlks (juce::dsp::AudioBlock<float>& block)
{
    modSigBlock = block;
}

void QoVantor_ModEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    reset();
}

void QoVantor_ModEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>&)
{
    modSigBlock.clear();
}

void QoVantor_ModEngineHandler::reset()
{
}
