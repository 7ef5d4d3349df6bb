#pragma once

#include <JuceHeader.h>

// The texts that travel through the editor's drag container, and the rules by
// which targets read them.
namespace QoDragDescription
{
inline const juce::String snapshot { "snapshot" };

// A unit panel's description: its id in decimal followed by "_panel".
juce::String forUnitPanel (int unitId);

// The unit id of a well-formed panel description (digits, then "_panel"), else
// -1.
int unitOfPanel (const juce::String& description);

// True for the ids of the 42 units the modulation rack holds.
bool isModRackUnit (int unitId);

// The modulation-rack unit a panel with id ownId may take from this
// description, else -1.
int modRackUnitToMove (const juce::String& description, int ownId);

// The ModId of an exact source name ("LFO1" .. "MATH4"), else -1.
int sourceIndex (const juce::String& description);

// The lane of an exact lane id ("tsq1" .. "tsq16") counted from 0, else -1.
int laneIndex (const juce::String& description);

// Only drags started inside the target's own editor count: both sit under the
// same outermost drag container, so a second plug-in instance in the same host cannot
// reach this one.
bool isFromSameEditor (const juce::DragAndDropTarget::SourceDetails&, juce::Component& target);
} // namespace QoDragDescription
