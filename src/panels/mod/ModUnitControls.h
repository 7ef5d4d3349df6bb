#pragma once

#include "data/ModId.h"
#include "widgets/rack/UnitControlTable.h"

/** The controls of each modulation unit kind: the one description that defaults,
    initialisation, binding, captions, tooltips, value texts, preset ranges and preset
    exclusions come from. */
namespace ModUnitControls
{
// A kind's controls in the order a new or initialised unit's values are written.
const UnitControlTable& of (ModKind);

// The row of a value key the kind's panel binds; every bound control has one.
const UnitControl& row (ModKind, const juce::String& key);
} // namespace ModUnitControls
