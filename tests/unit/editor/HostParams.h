/*
 * Helpers for editor tests that drive host parameters. They set one parameter by id as a host
 * does, take a snapshot of all values without the host notice, and count what reaches one
 * parameter. They also show the editor, run audio blocks, and log parameters that change outside a
 * begin/end gesture.
 */
#pragma once

#include "support/HostNotice.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/controls/ShownWhenChangeArrives.h"

#include <set>
#include <vector>

inline void setHost (EditorRig& rig, const juce::String& id, float normalised)
{
    // Setting the value this way notifies listeners, so the editor hears the change as it would
    // from a host.
    rig.processor.valueTreeState.getParameter (id)->setValueNotifyingHost (normalised);
}

// Every host value but the host notice's.
inline std::vector<float> hostValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return HostNotice::withoutNotice (values);
}

// Counts what the editor sends back to one host parameter.
struct WriteBackCounter : juce::AudioProcessorParameter::Listener
{
    explicit WriteBackCounter (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~WriteBackCounter() override { param.removeListener (this); }
    // Value changes and gesture begins and ends all count, so zero means the editor sent nothing
    // at all.
    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool) override { ++writes; }

    juce::AudioProcessorParameter& param;
    int writes = 0;
};

// Puts the editor on the desktop, so its displays count as showing.
inline void showOnScreen (EditorRig& rig)
{
    rig.editor->addToDesktop (0);
    rig.editor->setVisible (true);
}

// Runs the processor on a few blocks of noise, as a host's audio thread would.
inline void runAudio (EditorRig& rig, int blocks = 4)
{
    constexpr int blockSize = 512;
    auto& p = rig.processor;
    // A zero sample rate means the processor is not yet prepared, so it is prepared once at 44.1
    // kHz with 512-sample blocks.
    if (p.getSampleRate() <= 0.0)
    {
        p.setRateAndBufferSizeDetails (44100.0, blockSize);
        p.prepareToPlay (44100.0, blockSize);
    }
    // The buffer has as many channels as the larger of inputs and outputs.
    juce::AudioBuffer<float> buffer (juce::jmax (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    // Seed 7 gives the same noise on every run, in [-0.25, 0.25).
    juce::Random random (7);
    for (int b = 0; b < blocks; ++b)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
        p.processBlock (buffer, midi);
    }
}

// Collects the host parameters that change outside a begin/end gesture.
struct GestureLog : juce::AudioProcessorParameter::Listener
{
    explicit GestureLog (juce::AudioProcessor& processor) : params (processor.getParameters())
    {
        for (auto* p : params)
            p->addListener (this);
    }
    ~GestureLog() override
    {
        for (auto* p : params)
            p->removeListener (this);
    }

    void parameterValueChanged (int index, float) override
    {
        // When the index is not inside an open gesture, its id is recorded once for each change,
        // repeats included.
        if (open.count (index) == 0)
            ungestured.add (dynamic_cast<juce::AudioProcessorParameterWithID*> (params[index])->paramID);
    }
    void parameterGestureChanged (int index, bool starting) override
    {
        if (starting)
            open.insert (index);
        else
            open.erase (index);
    }

    // This is a reference to the processor's own parameter array, so the processor must outlive
    // the log.
    const juce::Array<juce::AudioProcessorParameter*>& params;
    std::set<int> open;
    juce::StringArray ungestured;
};
