#pragma once

#include <JuceHeader.h>

class QoParamGestureUndo;

/** Binds an editor control to one state-tree property: creates the property with its
    default when missing (no undo), then lets the control's value object refer to it so
    user edits become undoable property changes and tree changes show in the control. */
class QoParamAttacher
{
public:
    void attachToSlider (juce::ValueTree tree, juce::Identifier& id, float defaultValue,
                         juce::NormalisableRange<double> range, juce::Slider& slider);
    void attachToComboBox (juce::ValueTree tree, juce::Identifier& id, int defaultId, juce::ComboBox& box);
    void attachToButton (juce::ValueTree tree, juce::Identifier& id, bool defaultState,
                         juce::TextButton& button, bool withUndo);
    void attachToLabel (juce::ValueTree tree, juce::Identifier& id, juce::String defaultText, juce::Label& label);

    [[nodiscard]] juce::String getModParamHead (int a, int b, int c) const;
    [[nodiscard]] juce::String getModParamHead (int a, int b) const;

    int modSrcRangeSize = 64;
    juce::UndoManager* paramUndoManager = nullptr;
    // Groups an editor action's host-parameter gestures with its tree edits into one step.
    QoParamGestureUndo* gestureUndo = nullptr;
};
