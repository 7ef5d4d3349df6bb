/*
 * Drives a QOVantorAudioProcessor as a host would. The constructor sets a layout of main and
 * sidechain inputs with a stereo output, then the rate and block size, then prepares, and every
 * later call acts on that prepared processor. State travels as XML inside JUCE's binary chunk, so
 * saveDocument and loadDocument go through the same calls a host uses. withRacks and the full-rack
 * helpers build state documents for the tests.
 */
#include "ProcessorRig.h"

#include "data/FxId.h"
#include "data/ModId.h"

ProcessorRig::ProcessorRig (double sampleRate, int maxBlockSize, juce::AudioChannelSet mainInput, juce::AudioChannelSet sidechain)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (mainInput);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // The layout is set before preparing so prepareToPlay sees the final channel counts; a refused
    // layout is only recorded in layoutAccepted and does not stop the rig.
    layoutAccepted = processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    processor.prepareToPlay (sampleRate, maxBlockSize);
}

juce::AudioBuffer<float> ProcessorRig::makeBuffer (int numSamples) const
{
    // processBlock reads inputs and writes outputs in one buffer, so it needs the larger count:
    // the default stereo main and mono sidechain give three channels against two outputs.
    juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                                     numSamples);
    buffer.clear();
    return buffer;
}

void ProcessorRig::render (juce::AudioBuffer<float>& buffer)
{
    processor.processBlock (buffer, midi);
}

void ProcessorRig::automate (int index, float normalised)
{
    // The index is not checked, so it must be below the processor's parameter count.
    processor.getParameters()[index]->setValueNotifyingHost (normalised);
}

std::unique_ptr<juce::XmlElement> ProcessorRig::saveDocument()
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    // getXmlFromBinary gives null when the chunk does not hold XML in JUCE's binary form.
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

void ProcessorRig::loadDocument (const juce::XmlElement& document)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (document, chunk);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

std::unique_ptr<juce::XmlElement> withRacks (const juce::XmlElement& document, const juce::String& modRack, const juce::String& fxRack)
{
    auto copy = std::make_unique<juce::XmlElement> (document);
    auto* mod = copy->getChildByName ("modmain");
    auto* fx = copy->getChildByName ("fxmain");
    mod->setAttribute ("M_Z0_b0", modRack);
    mod->setAttribute ("M_Z0_a0", 1.0);
    fx->setAttribute ("F_Z0_b0", fxRack);
    fx->setAttribute ("F_Z0_a0", 1.0);
    return copy;
}

namespace
{
juce::String rackOf (const char* prefix, int numUnits)
{
    // For example rackOf ("FX:", 3) gives "FX:10 20 30": the first number has no leading space,
    // and zero units leave only the prefix.
    juce::String text (prefix);
    for (int unit = 0; unit < numUnits; ++unit)
        text << (unit == 0 ? "" : " ") << (unit + 1) * 10;
    return text;
}
} // namespace

juce::String fullModRack() { return rackOf ("MOD:", ModIds::numSources); }
juce::String fullFxRack() { return rackOf ("FX:", FxIds::numUnits); }
