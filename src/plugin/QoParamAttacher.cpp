#include "plugin/QoParamAttacher.h"

#include "plugin/QoUndoSteps.h"

#include <cmath>

namespace
{
// A bound property's value as its control sees it: a write by the control that changes the
// property starts an undo step, unless an edit is open. Changes of the property reach the
// control as they did before, after the one asynchronous hop of the tree's own value.
class StepStartingValue : public juce::Value::ValueSource, private juce::Value::Listener
{
public:
    StepStartingValue (juce::Value propertyValue, QoUndoSteps& undoSteps) : property (std::move (propertyValue)), steps (undoSteps)
    {
        property.addListener (this);
    }

    ~StepStartingValue() override { property.removeListener (this); }

    juce::var getValue() const override { return property.getValue(); }

    void setValue (const juce::var& newValue) override
    {
        // The tree ignores an equal value, so this is no edit.
        if (newValue == property.getValue())
            return;
        steps.controlWillWrite();
        property = newValue;
    }

private:
    void valueChanged (juce::Value&) override
    {
        const QoUndoSteps::ScopedFollowUp followUp (&steps);
        sendChangeMessage (true);
    }

    juce::Value property;
    QoUndoSteps& steps;
};

// True when the property had to be created.
bool ensureProperty (juce::ValueTree& tree, const juce::Identifier& id, const juce::var& defaultValue)
{
    if (tree.hasProperty (id))
        return false;
    tree.setProperty (id, defaultValue, nullptr);
    return true;
}

// A stored NaN (a damaged state) never equals itself, so a slider and its tree would hand
// it back and forth for ever: the slider takes the default in its place. The ranges given
// here map linearly or by skew, never through functions of their own.
juce::NormalisableRange<double> withNanAsDefault (const juce::NormalisableRange<double>& range, float defaultValue)
{
    juce::NormalisableRange<double> guarded (range.start, range.end, nullptr, nullptr,
                                             [legal = range, fallback = (double) defaultValue] (double, double, double v)
                                             { return legal.snapToLegalValue (std::isnan (v) ? fallback : v); });
    guarded.interval = range.interval;
    guarded.skew = range.skew;
    guarded.symmetricSkew = range.symmetricSkew;
    return guarded;
}
} // namespace

void QoParamAttacher::attachToSlider (juce::ValueTree tree, juce::Identifier& id, float defaultValue,
                                      juce::NormalisableRange<double> range, juce::Slider& slider)
{
    ensureProperty (tree, id, (double) defaultValue);
    slider.setNormalisableRange (withNanAsDefault (range, defaultValue));
    bind (slider.getValueObject(), tree, id, paramUndoManager);
    if (paramUndoManager != nullptr && undoSteps != nullptr)
        undoSteps->followDragsOf (slider);
    slider.setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);
}

void QoParamAttacher::attachToComboBox (juce::ValueTree tree, juce::Identifier& id, int defaultId, juce::ComboBox& box)
{
    ensureProperty (tree, id, defaultId);
    bind (box.getSelectedIdAsValue(), tree, id, paramUndoManager);
    box.setSelectedId (tree.getProperty (id, defaultId).toString().getIntValue(), juce::sendNotification);
}

void QoParamAttacher::attachToButton (juce::ValueTree tree, juce::Identifier& id, bool defaultState,
                                      juce::TextButton& button, bool withUndo)
{
    ensureProperty (tree, id, defaultState ? 1 : 0);
    bind (button.getToggleStateValue(), tree, id, withUndo ? paramUndoManager : nullptr);
}

void QoParamAttacher::attachToLabel (juce::ValueTree tree, juce::Identifier& id, juce::String defaultText, juce::Label& label)
{
    if (ensureProperty (tree, id, defaultText))
        label.setText (defaultText, juce::dontSendNotification);
    bind (label.getTextValue(), tree, id, paramUndoManager);
}

void QoParamAttacher::bind (juce::Value& controlValue, juce::ValueTree& tree, const juce::Identifier& id, juce::UndoManager* undo) const
{
    auto property = tree.getPropertyAsValue (id, undo, false);
    // A control brings a stored value into its range as it binds: that writes no step.
    const QoUndoSteps::ScopedFollowUp binding (undoSteps);
    if (undo == nullptr || undoSteps == nullptr)
        controlValue.referTo (property);
    else
        controlValue.referTo (juce::Value (new StepStartingValue (std::move (property), *undoSteps)));
}

juce::String QoParamAttacher::getModParamHead (int a, int b, int c) const
{
    return "p6m" + juce::String (a + 1) + juce::String (b + 1) + juce::String (c + 1) + "_";
}

juce::String QoParamAttacher::getModParamHead (int a, int b) const
{
    return "p6m" + juce::String (a + 1) + juce::String (b + 1) + "0_";
}
