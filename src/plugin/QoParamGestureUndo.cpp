#include "plugin/QoParamGestureUndo.h"

namespace
{
// One gesture's change of a host parameter, in normalised values. Undo and Redo set it in a
// gesture of their own, so the host takes them as it took the edit.
class ParameterEdit : public juce::UndoableAction
{
public:
    ParameterEdit (juce::AudioProcessorParameter& p, float valueBefore, float valueAfter)
        : parameter (p), before (valueBefore), after (valueAfter)
    {
    }

    // Recording performs the edit once more: the parameter already holds it.
    bool perform() override
    {
        apply (after);
        return true;
    }

    bool undo() override
    {
        apply (before);
        return true;
    }

private:
    void apply (float value)
    {
        if (parameter.getValue() == value)
            return;
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (value);
        parameter.endChangeGesture();
    }

    juce::AudioProcessorParameter& parameter;
    const float before, after;
};
} // namespace

QoParamGestureUndo::QoParamGestureUndo (const juce::Array<juce::AudioProcessorParameter*>& params, juce::UndoManager& um)
    : parameters (params), undoManager (um)
{
    for (auto* parameter : parameters)
        parameter->addListener (this);
}

QoParamGestureUndo::~QoParamGestureUndo()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

void QoParamGestureUndo::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // The editor's gestures come on the message thread; those of an Undo or Redo replay an
    // edit the history already holds.
    if (! juce::MessageManager::existsAndIsCurrentThread() || undoManager.isPerformingUndoRedo())
        return;

    if (gestureIsStarting)
        gestureStarted (parameterIndex);
    else
        gestureEnded (parameterIndex);
}

void QoParamGestureUndo::gestureStarted (int parameterIndex)
{
    if (valuesAtGestureStart.empty())
        separateSteps();
    valuesAtGestureStart.emplace (parameterIndex, parameters[parameterIndex]->getValue());
}

void QoParamGestureUndo::gestureEnded (int parameterIndex)
{
    const auto started = valuesAtGestureStart.find (parameterIndex);
    if (started == valuesAtGestureStart.end())
        return;

    auto& parameter = *parameters[parameterIndex];
    const auto before = started->second;
    const auto after = parameter.getValue();
    valuesAtGestureStart.erase (started);

    if (after != before)
        undoManager.perform (new ParameterEdit (parameter, before, after));
    if (valuesAtGestureStart.empty())
        separateSteps();
}

void QoParamGestureUndo::separateSteps()
{
    if (openSteps == 0)
        undoManager.beginNewTransaction();
}

QoParamGestureUndo::ScopedStep::ScopedStep (QoParamGestureUndo& r) : recorder (r)
{
    recorder.separateSteps();
    ++recorder.openSteps;
}

QoParamGestureUndo::ScopedStep::~ScopedStep()
{
    --recorder.openSteps;
    recorder.separateSteps();
}
