/*
 * Drives one instance of the built VST3 bundle through JUCE's VST3 hosting, so tests can prepare
 * it, render blocks, set parameters and move state in and out. State travels through
 * getStateInformation and setStateInformation, whose binary wraps the plug-in's component state,
 * base64-encoded, in an IComponent element. saveComponentState unpacks that, saveChunk trims it to
 * the plug-in's framed chunk and saveDocument parses the chunk; loadChunk builds the wrapper back
 * around a chunk.
 */
#include "host/PluginHost.h"
#include "plugin/Utf8Bytes.h"

juce::PluginDescription PluginHost::describe()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, QO_VST3_BUNDLE_PATH);
    // Only this assertion checks the count; found[0] is read either way.
    jassert (found.size() == 1);
    return *found[0];
}

PluginHost::PluginHost()
{
    formats.addFormat (new juce::VST3PluginFormat());
    juce::String error;
    instance = formats.createPluginInstance (describe(), defaultRate, defaultBlock, error);
    jassert (instance != nullptr);
    // The play head is a member, and the instance is reset in the destructor, so the instance
    // never outlives it.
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

void PluginHost::prepare (double rate, int maxBlock)
{
    sampleRate = rate;
    // Set first so that the processor's own rate and block size match what prepareToPlay is told.
    instance->setRateAndBufferSizeDetails (rate, maxBlock);
    instance->prepareToPlay (rate, maxBlock);
}

void PluginHost::render (juce::AudioBuffer<float>& buffer)
{
    instance->processBlock (buffer, midi);
    if (playHead.playing)
    {
        playHead.timeInSamples += buffer.getNumSamples();
        // Beats advance by seconds times beats per second: 512 samples at 48000 Hz and 120 bpm
        // move ppq on by 0.02133.
        playHead.ppq += buffer.getNumSamples() / sampleRate * playHead.bpm / 60.0;
    }
}

juce::AudioBuffer<float> PluginHost::constantBuffer (int numSamples, float value) const
{
    const auto numIn = instance->getTotalNumInputChannels();
    // processBlock works in place, so the buffer needs the larger channel count; output-only
    // channels stay zero.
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
    // juce::Array's operator[] yields nullptr for an index out of range.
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

juce::MemoryBlock PluginHost::saveComponentState()
{
    const auto state = saveState();
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    juce::MemoryBlock component;
    if (wrapper != nullptr)
        if (auto* element = wrapper->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());
    return component;
}

juce::MemoryBlock PluginHost::saveChunk()
{
    auto component = saveComponentState();
    // Drop the wrapper's private block behind our chunk: 8 header bytes, text, zero byte.
    if (component.getSize() >= 8)
    {
        // The length sits after the 4-byte magic; the chunk is magic, length, text and a zero
        // byte, so 100 bytes of text make 109, and jmin leaves a shorter block as it is.
        const auto length = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (component.getData(), 4));
        component.setSize (juce::jmin (component.getSize(), (size_t) length + 9));
    }
    return component;
}

void PluginHost::loadChunk (const juce::MemoryBlock& chunk)
{
    juce::XmlElement wrapper ("VST3PluginState");
    // Mirrors saveComponentState: the chunk goes base64-encoded into IComponent, with no
    // controller state beside it.
    wrapper.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (wrapper, state);
    loadState (state);
}

std::unique_ptr<juce::XmlElement> PluginHost::saveDocument()
{
    const auto chunk = saveChunk();
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

std::vector<float> PluginHost::parameterValues() const
{
    std::vector<float> values;
    // Reading past the plug-in's parameter count would give nullptr from parameterAt.
    for (int i = 0; i < 25; ++i)
        values.push_back (parameterAt (i)->getValue());
    return values;
}

juce::MemoryBlock frameChunk (const juce::String& text, juce::uint32 magic)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    const auto bytes = utf8Bytes (text);
    // The length counts UTF-8 bytes, not characters, so non-ASCII text is framed correctly.
    out.writeInt ((int) bytes.size());
    out.write (bytes.data(), bytes.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock frameChunk (const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (document, block);
    return block;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
