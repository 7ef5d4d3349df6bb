#pragma once

#include <JuceHeader.h>

#include <memory>

/** Where the editor's undo steps begin. Each user edit starts a step of its own: a press
    held until its release, a slider's drag (a wheel turn, a double-click and a typed value
    come as drags too), a host parameter's change gesture, one editor action. Edits that
    overlap share the step of the first. What is written after an edit, until the next one
    begins, joins its step, so an edit's own after-effects (a rack saving its new order)
    stay with it. Host automation, the host notice and loads write without the history. */
class QoUndoSteps : private juce::AsyncUpdater
{
public:
    explicit QoUndoSteps (juce::UndoManager&);
    ~QoUndoSteps() override;

    /** One edit for its lifetime: everything written meanwhile is one step. Without steps
        (a control bound to a bare undo manager) it does nothing. */
    class ScopedStep
    {
    public:
        explicit ScopedStep (QoUndoSteps* steps);
        ~ScopedStep();

    private:
        QoUndoSteps* const steps;

        JUCE_DECLARE_NON_COPYABLE (ScopedStep)
    };

    /** While one lives, controls are being bound or hear of a change of their properties:
        what they write in answer (a stored value brought into a control's range, a dial
        cleared with its source) is no edit of the user's and joins the current step. */
    class ScopedFollowUp
    {
    public:
        explicit ScopedFollowUp (QoUndoSteps* steps);
        ~ScopedFollowUp();

    private:
        QoUndoSteps* const steps;

        JUCE_DECLARE_NON_COPYABLE (ScopedFollowUp)
    };

    /** Called before a bound control changes its property. Outside any edit the write is an
        edit of its own, which lasts until the message that made it has been handled: a
        click or a menu choice is one step however many properties it sets. */
    void controlWillWrite();

    /** Each drag of the slider is an edit; one cut off by the slider's deletion ends there. */
    void followDragsOf (juce::Slider&);

private:
    class SliderDrags;

    void beginEdit();
    void endEdit();
    void handleAsyncUpdate() override;

    juce::UndoManager& undoManager;
    int openEdits = 0, followUps = 0;
    bool writeEditOpen = false;
    std::unique_ptr<SliderDrags> sliderDrags;

    JUCE_DECLARE_NON_COPYABLE (QoUndoSteps)
};
