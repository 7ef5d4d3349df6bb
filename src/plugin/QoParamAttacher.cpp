#include "plugin/QoParamAttacher.h"

namespace
{
// True when the property had to be created.
bool ensureProperty (juce::ValueTree& tree, const juce::Identifier& id, const juce::var& defaultValue)
{
    if (tree.hasProperty (id))
        return false;
    tree.setProperty (id, defaultValue, nullptr);
    return true;
}
} // namespace

void QoParamAttacher::attachToSlider (juce::ValueTree tree, juce::Identifier& id, float defaultValue,
                                      juce::NormalisableRange<double> range, juce::Slider& slider)
{
    ensureProperty (tree, id, (double) defaultValue);
    slider.setNormalisableRange (range);
    slider.getValueObject().referTo (tree.getPropertyAsValue (id, paramUndoManager, false));
    slider.setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);
}

void QoParamAttacher::attachToComboBox (juce::ValueTree tree, juce::Identifier& id, int defaultId, juce::ComboBox& box)
{
    ensureProperty (tree, id, defaultId);
    box.getSelectedIdAsValue().referTo (tree.getPropertyAsValue (id, paramUndoManager, false));
    box.setSelectedId (tree.getProperty (id, defaultId).toString().getIntValue(), juce::sendNotification);
}

void QoParamAttacher::attachToButton (juce::ValueTree tree, juce::Identifier& id, bool defaultState,
                                      juce::TextButton& button, bool withUndo)
{
    ensureProperty (tree, id, defaultState ? 1 : 0);
    button.getToggleStateValue().referTo (tree.getPropertyAsValue (id, withUndo ? paramUndoManager : nullptr, false));
}

void QoParamAttacher::attachToLabel (juce::ValueTree tree, juce::Identifier& id, juce::String defaultText, juce::Label& label)
{
    if (ensureProperty (tree, id, defaultText))
        label.setText (defaultText, juce::dontSendNotification);
    label.getTextValue().referTo (tree.getPropertyAsValue (id, paramUndoManager, false));
}

juce::String QoParamAttacher::getModParamHead (int a, int b, int c) const
{
    return "p6m" + juce::String (a + 1) + juce::String (b + 1) + juce::String (c + 1) + "_";
}

juce::String QoParamAttacher::getModParamHead (int a, int b) const
{
    return "p6m" + juce::String (a + 1) + juce::String (b + 1) + "0_";
}
