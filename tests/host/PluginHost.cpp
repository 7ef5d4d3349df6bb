#include "host/PluginHost.h"

juce::PluginDescription PluginHost::describe()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, QO_VST3_BUNDLE_PATH);
    jassert (found.size() == 1);
    return *found[0];
}

PluginHost::PluginHost()
{
    formats.addFormat (new juce::VST3PluginFormat());
    juce::String error;
    instance = formats.createPluginInstance (describe(), defaultRate, defaultBlock, error);
    jassert (instance != nullptr);
    instance->setPlayHead (&playHead);
}

PluginHost::~PluginHost()
{
    instance->releaseResources();
    instance.reset();
}

bool PluginHost::setLayout (const juce::AudioProcessor::BusesLayout& layout)
{
    return instance->setBusesLayout (layout);
}

void PluginHost::prepare (double sampleRate, int maxBlock)
{
    instance->setRateAndBufferSizeDetails (sampleRate, maxBlock);
    instance->prepareToPlay (sampleRate, maxBlock);
}

void PluginHost::render (juce::AudioBuffer<float>& buffer)
{
    instance->processBlock (buffer, midi);
    playHead.timeInSamples += buffer.getNumSamples();
}

juce::AudioBuffer<float> PluginHost::constantBuffer (int numSamples, float value) const
{
    const auto numIn = instance->getTotalNumInputChannels();
    juce::AudioBuffer<float> buffer (juce::jmax (numIn, instance->getTotalNumOutputChannels()), numSamples);
    buffer.clear();
    for (int ch = 0; ch < numIn; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);
    return buffer;
}

juce::AudioProcessorParameter* PluginHost::parameter (const juce::String& id) const
{
    for (auto* p : instance->getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p); withId != nullptr && withId->getParameterID() == id)
            return p;
    return nullptr;
}

juce::AudioProcessorParameter* PluginHost::parameterAt (int index) const
{
    return instance->getParameters()[index];
}

juce::MemoryBlock PluginHost::saveState()
{
    juce::MemoryBlock block;
    instance->getStateInformation (block);
    return block;
}

void PluginHost::loadState (const juce::MemoryBlock& state)
{
    instance->setStateInformation (state.getData(), (int) state.getSize());
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
