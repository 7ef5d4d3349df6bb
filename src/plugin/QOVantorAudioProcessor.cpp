#include "plugin/QOVantorAudioProcessor.h"

QOVantorAudioProcessor::QOVantorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::mono(), true))
{
}

void QOVantorAudioProcessor::prepareToPlay (double, int) {}

void QOVantorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

juce::AudioProcessorEditor* QOVantorAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool QOVantorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.getMainInputChannelSet();
    if (mainIn.size() > 2)
        return false;
    if (layouts.outputBuses.isEmpty() || layouts.getMainOutputChannelSet().size() != 2)
        return false;
    return ! mainIn.isDisabled();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QOVantorAudioProcessor();
}
