#pragma once

#include <JuceHeader.h>

#include "support/MessageLoop.h"

#include <memory>

// A play head whose position the test scripts: tempo, position in quarter notes and the
// transport state. The host reports it to the plug-in at every block.
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        info.setTimeInSamples (timeInSamples);
        return info;
    }

    bool hasPosition = true;
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = false;
    juce::int64 timeInSamples = 0;
};

// Loads the built VST3 bundle through JUCE's VST3 hosting, as a host does, and drives
// one instance of it: layouts, preparation, blocks, parameters and state.
class PluginHost
{
public:
    static constexpr double defaultRate = 48000.0;
    static constexpr int defaultBlock = 512;

    PluginHost();
    ~PluginHost();

    [[nodiscard]] static juce::PluginDescription describe();

    juce::AudioPluginInstance& plugin() { return *instance; }

    bool setLayout (const juce::AudioProcessor::BusesLayout& layout);
    void prepare (double sampleRate = defaultRate, int maxBlock = defaultBlock);

    // Renders one block in place; the buffer holds every channel the plug-in uses.
    // Afterwards the play head moves on by the block, like a host's transport.
    void render (juce::AudioBuffer<float>& buffer);

    // A buffer sized for the current layout with every input channel set to `value`.
    [[nodiscard]] juce::AudioBuffer<float> constantBuffer (int numSamples, float value) const;

    [[nodiscard]] juce::AudioProcessorParameter* parameter (const juce::String& id) const;
    [[nodiscard]] juce::AudioProcessorParameter* parameterAt (int index) const;

    [[nodiscard]] juce::MemoryBlock saveState();
    void loadState (const juce::MemoryBlock& state);

    // The component state as a host stores it: the plug-in's own chunk, then the tail that
    // the plug-in's VST3 wrapper appends (its private block with the bypass). JUCE's host
    // wraps it with the controller state.
    [[nodiscard]] juce::MemoryBlock saveComponentState();
    // The plug-in's own chunk alone, the tail cut off.
    [[nodiscard]] juce::MemoryBlock saveChunk();
    // Loads a chunk alone or a whole component state.
    void loadChunk (const juce::MemoryBlock& chunk);

    // The chunk's document and the 25 parameter values, normalised, as the host sees them.
    [[nodiscard]] std::unique_ptr<juce::XmlElement> saveDocument();
    [[nodiscard]] std::vector<float> parameterValues() const;

    ScriptedPlayHead playHead;

private:
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MidiBuffer midi;
    double sampleRate = defaultRate;
};

// The plug-in's chunk framing: magic, text length, UTF-8 text, a zero byte.
juce::MemoryBlock frameChunk (const juce::String& text, juce::uint32 magic = 0x21324356);
juce::MemoryBlock frameChunk (const juce::XmlElement& document);

// Lets the message loop run for a while, so the plug-in's timers and async updates fire.
void pumpMessages (int milliseconds);

/** Runs the host's message loop until the plug-in's announced latency reaches the host:
    a VST3 plug-in announces a change, and the host asks for the value on its own thread.
    The minute allowed only bounds a failing wait. */
template <typename Predicate>
int waitForLatency (PluginHost& host, Predicate done)
{
    pumpUntil ([&] { return done (host.plugin().getLatencySamples()); });
    return host.plugin().getLatencySamples();
}
