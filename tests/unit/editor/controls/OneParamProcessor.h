/*
 * A minimal processor that holds one parameter in a value-tree state and records, as text, the
 * parameter notifications a host would receive. It listens to itself from construction to
 * destruction, so each change and each gesture start or end is appended to events in order.
 */
#pragma once

#include <JuceHeader.h>

// The smallest processor that owns one automatable parameter, and records what
// a host hears.
struct OneParamProcessor : juce::AudioProcessor, juce::AudioProcessorListener
{
    // The state holds the single parameter under the type "P", with no undo manager.
    explicit OneParamProcessor (std::unique_ptr<juce::RangedAudioParameter> parameter)
        : state (*this, nullptr, "P", { std::move (parameter) })
    {
        addListener (this);
    }
    ~OneParamProcessor() override { removeListener (this); }

    using juce::AudioProcessor::processBlock;
    const juce::String getName() const override { return "one"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // Values are written with two decimals, so setting 0.5 records "set 0.50".
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float v) override
    {
        events.push_back ("set " + juce::String (v, 2));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { events.push_back ("begin"); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { events.push_back ("end"); }
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}

    juce::AudioProcessorValueTreeState state;
    std::vector<juce::String> events;
};
