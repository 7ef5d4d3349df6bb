#pragma once

#include <JuceHeader.h>

#include <map>

/** Makes the editor's edits of host parameters undo steps, and nothing else that moves
    them. The editor frames every such edit in a change gesture on the message thread (its
    parameter attachments do); host automation, the host's own sets, the host notice and
    state loads come without one, so they never enter the history nor erase a Redo. An edit
    is recorded as its gesture ends, so an Undo pressed at once takes it back. */
class QoParamGestureUndo : private juce::AudioProcessorParameter::Listener
{
public:
    QoParamGestureUndo (const juce::Array<juce::AudioProcessorParameter*>& parameters, juce::UndoManager& undoManager);
    ~QoParamGestureUndo() override;

    /** While one lives, every edit of one editor action, tree writes and gestures alike,
        joins a single undo step. Outside one, each gesture (or each run of overlapping
        gestures) is a step of its own. */
    class ScopedStep
    {
    public:
        explicit ScopedStep (QoParamGestureUndo& recorder);
        ~ScopedStep();

    private:
        QoParamGestureUndo& recorder;

        JUCE_DECLARE_NON_COPYABLE (ScopedStep)
    };

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void gestureStarted (int parameterIndex);
    void gestureEnded (int parameterIndex);
    // Closes the current step, so the next edit starts one of its own.
    void separateSteps();

    juce::Array<juce::AudioProcessorParameter*> parameters;
    juce::UndoManager& undoManager;
    std::map<int, float> valuesAtGestureStart;
    int openSteps = 0;

    JUCE_DECLARE_NON_COPYABLE (QoParamGestureUndo)
};
