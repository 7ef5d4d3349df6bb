#include "unit/editor/mod/ModRackRig.h"

#include <gtest/gtest.h>

// Every unit kind takes its defaults, preset ranges and preset exclusions from its one
// property table: initialise restores each default, and a preset that pushes every
// property out of range sets only what a preset may set, clamped into the table's range.
namespace
{
// The preset key of a property: the last two characters of its ID.
juce::String presetKeyOf (const juce::String& suffix) { return suffix.length() == 1 ? "_" + suffix : suffix; }

struct UnitInRack
{
    ModKind kind;
    Mod_UnitPanelBase* panel;
};
} // namespace

TEST (UnitPropertyTable, everyKindInitialisesToItsTableAndClampsPresetsIntoIt)
{
    ModRackRig rack;
    std::vector<UnitInRack> units;
    for (int k = 0; k < numModKinds; ++k)
    {
        const auto kind = (ModKind) k;
        units.push_back ({ kind, &rack.add<Mod_UnitPanelBase> (modUnitKind (kind).firstId) });
    }

    for (const auto& [kind, panel] : units)
    {
        const auto& properties = ModUnitPropertyTable::of (kind);
        auto tree = panel->getUnitTree();
        const auto valueOf = [&] (const char* suffix) { return (double) tree[panel->paramId (suffix)]; };
        SCOPED_TRACE (panel->getHead());

        for (const auto& row : properties)
            tree.setProperty (panel->paramId (row.suffix), row.defaultValue == row.high ? row.low : row.high, nullptr);
        panel->initialize();
        for (const auto& row : properties)
            EXPECT_EQ (valueOf (row.suffix), row.defaultValue) << row.suffix;

        juce::ValueTree preset ("Preset");
        for (const auto& row : properties)
            preset.setProperty (presetKeyOf (row.suffix), row.high + 5.0, nullptr);
        panel->loadUnitStateFromVt (preset);
        for (const auto& row : properties)
            EXPECT_EQ (valueOf (row.suffix), row.fromPreset ? row.high : row.defaultValue) << row.suffix;
    }
}
