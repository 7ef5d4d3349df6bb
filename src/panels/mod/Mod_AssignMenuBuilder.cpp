#include "panels/mod/Mod_AssignMenuBuilder.h"

#include "data/ModId.h"
#include "data/QoRackOrderParser.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int prefixLength = 4; // "MOD:"

// Menu labels by ModKind. A kind with one label per output numbers its outputs by
// unit; a kind with a single label numbers them by channel within the kind, so the
// second macro unit lists MACRO5 to MACRO8.
const std::array<juce::StringArray, numModKinds> menuLabels { {
    { "LFO" },
    { "RND" },
    { "ENVF" },
    { "XY PAD X", "XY PAD Y" },
    { "STEP SEQ" },
    { "SHAPER" },
    { "2DLFO X", "2DLFO Y" },
    { "MACRO" },
    { "GATE SEQ" },
    { "MATH" },
} };

void addUnitItems (juce::PopupMenu& menu, ModId unit)
{
    const auto kindIndex = ModIds::kindOf (unit);
    const auto& kind = modUnitKind (kindIndex);
    const auto n = unit - kind.firstId;
    if (n >= kind.numUnits) // a channel identifier that starts no unit
        return;

    const auto& labels = menuLabels[static_cast<std::size_t> (kindIndex)];
    for (int output = 0; output < kind.outputsPerUnit; ++output)
    {
        const auto channel = kind.firstId + n * kind.outputsPerUnit + output;
        const auto label = labels.size() > 1 ? labels[output] + juce::String (n + 1)
                                             : labels[0] + juce::String (channel - kind.firstId + 1);
        menu.addItem (channel + 2, label);
    }
}
} // namespace

juce::PopupMenu Mod_AssignMenuBuilder::build (const juce::String& rackOrder)
{
    juce::PopupMenu menu;
    if (rackOrder.isEmpty())
        return menu;

    const auto order = QoRackOrderParser::parse<ModIds::numSources> (rackOrder, prefixLength);
    std::vector<ModId> units (order.begin(), order.end());
    std::sort (units.begin(), units.end());

    menu.addItem (clearItemId, "Clear");
    for (const auto unit : units)
        addUnitItems (menu, unit);
    return menu;
}
