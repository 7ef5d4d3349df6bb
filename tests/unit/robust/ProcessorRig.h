#pragma once

#include "plugin/QOVantorAudioProcessor.h"

#include <memory>

// A processor laid out and prepared as a host would, fed blocks the way the VST3
// wrapper feeds them, and loaded with state documents through the host's chunk call.
struct ProcessorRig
{
    explicit ProcessorRig (double sampleRate = 48000.0, int maxBlockSize = 512,
                           juce::AudioChannelSet mainInput = juce::AudioChannelSet::stereo(),
                           juce::AudioChannelSet sidechain = juce::AudioChannelSet::mono());

    // A cleared buffer with a channel for every input and output the layout uses.
    [[nodiscard]] juce::AudioBuffer<float> makeBuffer (int numSamples) const;
    void render (juce::AudioBuffer<float>& buffer);

    // Sets a host parameter by index to a normalised value, as the wrapper does on the
    // audio thread for the parameter changes of a block.
    void automate (int index, float normalised);

    [[nodiscard]] std::unique_ptr<juce::XmlElement> saveDocument();
    void loadDocument (const juce::XmlElement& document);

    QOVantorAudioProcessor processor;
    juce::MidiBuffer midi;
    bool layoutAccepted = false;
};

// A copy of `document` with the given rack-order texts, both racks switched on.
std::unique_ptr<juce::XmlElement> withRacks (const juce::XmlElement& document, const juce::String& modRack,
                                             const juce::String& fxRack);
// Rack orders naming every unit there is.
juce::String fullModRack();
juce::String fullFxRack();
