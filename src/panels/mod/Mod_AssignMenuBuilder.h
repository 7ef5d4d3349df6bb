#pragma once

#include <JuceHeader.h>

// Builds the menu a modulation slot offers on a right click from the rack-order text
// ("MOD:" followed by one token per unit): "Clear" (id 1), then every output of every
// unit in the rack, units sorted by identifier. A source's item id is its channel + 2,
// so the chosen id - 1 is the slot's stored source. An empty text gives an empty menu.
namespace Mod_AssignMenuBuilder
{
    constexpr int clearItemId = 1;

    [[nodiscard]] juce::PopupMenu build (const juce::String& rackOrder);
} // namespace Mod_AssignMenuBuilder
