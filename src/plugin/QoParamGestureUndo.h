#pragma once

#include "plugin/QoUndoSteps.h"

#include <map>

/** Makes the editor's edits of host parameters undo steps, and nothing else that moves
    them. The editor frames every such edit in a change gesture on the message thread (its
    parameter attachments do); host automation, the host's own sets, the host notice and
    state loads come without one, so they never enter the history nor erase a Redo. An edit
    is recorded as its gesture ends, so an Undo pressed at once takes it back. */
class QoParamGestureUndo : private juce::AudioProcessorParameter::Listener
{
public:
    QoParamGestureUndo (const juce::Array<juce::AudioProcessorParameter*>& parameters, juce::UndoManager&, QoUndoSteps&);
    ~QoParamGestureUndo() override;

    /** A load clears the history: a gesture still open then records nothing when it ends,
        since its value at the start belongs to a state that is gone. */
    void forgetOpenGestures() { openGestures.clear(); }

private:
    // A gesture is an edit from its start to its end.
    struct OpenGesture
    {
        float valueAtStart;
        std::unique_ptr<QoUndoSteps::ScopedStep> edit;
    };

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void gestureStarted (int parameterIndex);
    void gestureEnded (int parameterIndex);

    juce::Array<juce::AudioProcessorParameter*> parameters;
    juce::UndoManager& undoManager;
    QoUndoSteps& steps;
    std::map<int, OpenGesture> openGestures;

    JUCE_DECLARE_NON_COPYABLE (QoParamGestureUndo)
};
