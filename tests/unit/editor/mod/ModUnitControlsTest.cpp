#include "unit/editor/mod/ModRackRig.h"

#include <gtest/gtest.h>

#include <algorithm>

// Every unit kind takes its defaults, preset ranges and preset exclusions from its one
// control table: initialise restores each default, and a preset that pushes every
// property out of range sets only what a preset may set, clamped into the table's range.
namespace
{
// The preset key of a property: the last two characters of its ID.
juce::String presetKeyOf (const juce::String& key) { return key.length() == 1 ? "_" + key : key; }

struct UnitInRack
{
    ModKind kind;
    Mod_UnitPanelBase* panel;
};
} // namespace

TEST (ModUnitControls, everyKindInitialisesToItsTableAndClampsPresetsIntoIt)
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
        const auto& controls = ModUnitControls::of (kind);
        const auto defaults = ModRackRig::defaultsOf (kind);
        std::vector<juce::String> excluded;
        controls.appendExcluded (excluded);
        auto tree = panel->getUnitTree();
        const auto valueOf = [&] (const juce::String& key) { return (double) tree[panel->paramId (key)]; };
        const auto highOf = [&] (const juce::String& key) { return controls.rangeFor (key, (double) ModIds::numSources)->end; };
        SCOPED_TRACE (panel->getHead());

        for (const auto& [key, value] : defaults)
        {
            const auto range = *controls.rangeFor (key, (double) ModIds::numSources);
            tree.setProperty (panel->paramId (key), value == range.end ? range.start : range.end, nullptr);
        }
        panel->initialize();
        for (const auto& [key, value] : defaults)
            EXPECT_EQ (valueOf (key), value) << key;

        juce::ValueTree preset ("Preset");
        for (const auto& [key, value] : defaults)
            preset.setProperty (presetKeyOf (key), highOf (key) + 5.0, nullptr);
        panel->loadUnitStateFromVt (preset);
        for (const auto& [key, value] : defaults)
        {
            const bool kept = std::find (excluded.begin(), excluded.end(), key) != excluded.end();
            EXPECT_EQ (valueOf (key), kept ? value : highOf (key)) << key;
        }
    }
}
