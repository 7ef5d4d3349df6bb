#pragma once

#include <JuceHeader.h>

class QoUndoSteps;

/** Binds an editor control to one state-tree property: creates the property with its
    default when missing (no undo), then lets the control's value object refer to it so
    user edits become undoable property changes and tree changes show in the control. With
    undo steps given, each edit of a bound control starts a step of its own, as the host
    parameters' attachments do: a slider's drag, or any other write of the control. */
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
    QoUndoSteps* undoSteps = nullptr;

private:
    // Lets the control's value refer to the property: with undo, through the undo steps.
    void bind (juce::Value& controlValue, juce::ValueTree& tree, const juce::Identifier& id, juce::UndoManager* undo) const;
};
