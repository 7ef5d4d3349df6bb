#pragma once

#include "plugin/QoUndoSteps.h"

#include <optional>

/** A press anywhere in the editor, held until its release, is one edit: a sweep across a
    row of steps, a drag on a pad and a click are each one undo step, however many values
    they pass through. The editor sees a press after the pressed component has handled it;
    whatever that component wrote then has already started the press's step. */
class EditorPressSteps : private juce::MouseListener
{
public:
    EditorPressSteps (juce::Component& editor, QoUndoSteps* steps);
    ~EditorPressSteps() override;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::Component& editor;
    QoUndoSteps* const steps;
    std::optional<QoUndoSteps::ScopedStep> press;

    JUCE_DECLARE_NON_COPYABLE (EditorPressSteps)
};
