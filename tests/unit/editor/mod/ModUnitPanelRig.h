#pragma once

#include "unit/editor/controls/MouseEvents.h"
#include "unit/editor/mod/ModRackRig.h"

// The real editor with one unit added to its modulation rack, as a user adds it.
template <typename Panel>
struct ModUnitPanelRig
{
    explicit ModUnitPanelRig (ModId unit) : panel (&rack.add<Panel> (unit)) {}

    juce::ValueTree unitTree() { return panel->getUnitTree(); }
    juce::var value (const juce::String& suffix) { return unitTree()[panel->paramId (suffix)]; }
    void set (const juce::String& suffix, juce::var v) { unitTree().setProperty (panel->paramId (suffix), v, nullptr); }

    // The panel with its displays drawing their markers.
    void snapshot (const juce::String& name)
    {
        pump (150);
        saveSnapshot (*panel, name);
    }

    ModRackRig rack;
    EditorRig& rig = rack.rig;
    Panel* panel = nullptr;
};
