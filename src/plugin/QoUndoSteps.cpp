/*
 * Groups the editor's writes into undo transactions by counting open edits: only the first of
 * overlapping edits starts a new transaction, and closing the last one only lowers the count, so
 * later writes keep joining that transaction until another edit begins. Slider drags, ScopedStep
 * and controlWillWrite all open and close edits through beginEdit and endEdit, while
 * ScopedFollowUp raises a counter that makes controlWillWrite open nothing. An edit opened by
 * controlWillWrite is closed by an async update, after the current message has been handled.
 */
#include "plugin/QoUndoSteps.h"

#include <map>
#include <utility>

// Counts the drags open on each slider (a drag notification can nest inside a mouse drag).
class QoUndoSteps::SliderDrags : public juce::Slider::Listener, private juce::ComponentListener
{
public:
    explicit SliderDrags (QoUndoSteps& s) : steps (s) {}

    ~SliderDrags() override
    {
        for (auto& [slider, depth] : open)
            slider->removeComponentListener (this);
    }

    void sliderValueChanged (juce::Slider*) override {}

    void sliderDragStarted (juce::Slider* slider) override
    {
        // The map entry starts at zero for a new slider, so only the outermost drag (count going
        // from 0 to 1) adds the listener and begins an edit; nested drags only count.
        if (open[slider]++ > 0)
            return;
        slider->addComponentListener (this);
        steps.beginEdit();
    }

    void sliderDragEnded (juce::Slider* slider) override
    {
        const auto drag = open.find (slider);
        // An end with no open drag is ignored; start, start, end leaves the count at 1 and the
        // edit open.
        if (drag != open.end() && --drag->second == 0)
            close (drag);
    }

private:
    void componentBeingDeleted (juce::Component& component) override
    {
        // Deletion closes the edit whatever its depth, so openEdits does not stay raised by a drag
        // that can never end.
        if (const auto drag = open.find (&component); drag != open.end())
            close (drag);
    }

    void close (std::map<juce::Component*, int>::iterator drag)
    {
        drag->first->removeComponentListener (this);
        open.erase (drag);
        steps.endEdit();
    }

    QoUndoSteps& steps;
    std::map<juce::Component*, int> open;
};

QoUndoSteps::QoUndoSteps (juce::UndoManager& um) : undoManager (um), sliderDrags (std::make_unique<SliderDrags> (*this)) {}

QoUndoSteps::~QoUndoSteps() = default;

void QoUndoSteps::beginEdit()
{
    // Nothing here or in endEdit closes the transaction, so writes after an edit has ended still
    // join it until the next edit begins.
    if (openEdits++ == 0)
        undoManager.beginNewTransaction();
}

void QoUndoSteps::endEdit()
{
    jassert (openEdits > 0);
    --openEdits;
}

void QoUndoSteps::controlWillWrite()
{
    // No new edit when one already groups the write, when a follow-up answers a change, or while
    // the undo manager replays history.
    if (openEdits > 0 || followUps > 0 || undoManager.isPerformingUndoRedo())
        return;
    beginEdit();
    writeEditOpen = true;
    triggerAsyncUpdate();
}

void QoUndoSteps::handleAsyncUpdate()
{
    // The exchange clears the flag, so only the edit that controlWillWrite opened is ended, and
    // only once.
    if (std::exchange (writeEditOpen, false))
        endEdit();
}

void QoUndoSteps::followDragsOf (juce::Slider& slider)
{
    slider.addListener (sliderDrags.get());
}

QoUndoSteps::ScopedFollowUp::ScopedFollowUp (QoUndoSteps* s) : steps (s)
{
    if (steps != nullptr)
        ++steps->followUps;
}

QoUndoSteps::ScopedFollowUp::~ScopedFollowUp()
{
    if (steps != nullptr)
        --steps->followUps;
}

QoUndoSteps::ScopedStep::ScopedStep (QoUndoSteps* s) : steps (s)
{
    if (steps != nullptr)
        steps->beginEdit();
}

QoUndoSteps::ScopedStep::~ScopedStep()
{
    if (steps != nullptr)
        steps->endEdit();
}
