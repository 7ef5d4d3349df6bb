#include "editor/EditorPressSteps.h"

EditorPressSteps::EditorPressSteps (juce::Component& e, QoUndoSteps* s) : editor (e), steps (s)
{
    editor.addMouseListener (this, true);
}

// A press still held when the editor closes ends with it.
EditorPressSteps::~EditorPressSteps() { editor.removeMouseListener (this); }

void EditorPressSteps::mouseDown (const juce::MouseEvent&)
{
    // A press whose release never came (its component went away meanwhile) ends here:
    // emplace ends the old step before it begins the new one.
    press.emplace (steps);
}

void EditorPressSteps::mouseUp (const juce::MouseEvent&) { press.reset(); }
