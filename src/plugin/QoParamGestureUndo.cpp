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

QoParamGestureUndo::QoParamGestureUndo (const juce::Array<juce::AudioProcessorParameter*>& params, juce::UndoManager& um,
                                        QoUndoSteps& undoSteps)
    : parameters (params), undoManager (um), steps (undoSteps)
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
    if (openGestures.count (parameterIndex) == 0)
        openGestures.emplace (parameterIndex,
                              OpenGesture { parameters[parameterIndex]->getValue(), std::make_unique<QoUndoSteps::ScopedStep> (&steps) });
}

void QoParamGestureUndo::gestureEnded (int parameterIndex)
{
    const auto started = openGestures.find (parameterIndex);
    if (started == openGestures.end())
        return;

    auto& parameter = *parameters[parameterIndex];
    const auto before = started->second.valueAtStart;
    const auto after = parameter.getValue();
    if (after != before)
        undoManager.perform (new ParameterEdit (parameter, before, after));
    openGestures.erase (started);
}
