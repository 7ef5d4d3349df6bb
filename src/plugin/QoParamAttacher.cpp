#include "plugin/QoParamAttacher.h"

#include <cmath>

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
