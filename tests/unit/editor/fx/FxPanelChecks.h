#pragma once

#include "panels/fx/FX_TablePanel.h"
#include "unit/editor/fx/FxRackRig.h"

#include <gtest/gtest.h>

// Checks every table panel of the rack answers alike, shared by the panel families' tests.
namespace FxPanelChecks
{
// Sizes the panel so that its body is w by h, and lays it out; the body's origin.
inline juce::Point<int> fitBody (FX_UnitPanelBase& panel, int w, int h)
{
    panel.setSize (w + 1000, h);
    const auto header = panel.getWidth() - panel.getBodyArea().getWidth();
    panel.setSize (w + header, h);
    return panel.getBodyArea().getPosition();
}

// A click as the user makes it: JUCE delivers it from the message loop, before any
// message posted after it.
inline void click (juce::Button& button)
{
    button.triggerClick();
    EXPECT_TRUE (awaitPostedMessages()) << "the click arrives";
}

// The rack with the main filter and this kind alone, and the kind's panel.
inline FX_TablePanel* loadAlone (FxRackRig& rig, FxId id)
{
    rig.load ("FX:10 " + juce::String ((id + 1) * 10));
    return rig.panel<FX_TablePanel> (id);
}

struct TextCase
{
    FxId id;
    const char* key;
    double v;
    const char* text;
};

// What each control shows for a value, kind by kind.
inline void showsValueTexts (std::initializer_list<TextCase> cases)
{
    std::vector<FxId> kinds;
    for (const auto& c : cases)
        if (std::find (kinds.begin(), kinds.end(), c.id) == kinds.end())
            kinds.push_back (c.id);
    for (const auto id : kinds)
    {
        FxRackRig rig;
        auto* panel = loadAlone (rig, id);
        ASSERT_NE (panel, nullptr) << id;
        for (const auto& c : cases)
        {
            if (c.id != id)
                continue;
            EXPECT_EQ (panel->getValueSlider (c.key)->getTextFromValue (c.v), c.text) << id << " " << c.key << " at " << c.v;
        }
    }
}

// A component's bounds relative to the panel's body.
inline juce::Rectangle<int> inBody (const FX_UnitPanelBase& panel, const juce::Component& c) { return c.getBounds() - panel.getBodyArea().getPosition(); }

// A kind loaded into an empty rack tree binds every table key with its default, as a
// double; initialize() then writes the header keys and the table's keys in its order.
inline void bindsAndInitialises (FxId id, const juce::StringArray& initOrder)
{
    FxRackRig rig;
    auto* panel = loadAlone (rig, id);
    ASSERT_NE (panel, nullptr) << id;
    const auto head = panel->getHead();
    auto unit = rig.unitTree (head);
    ASSERT_TRUE (unit.isValid()) << id;

    for (const auto& row : panel->getDescription().controls)
    {
        // Toggles bind as the attacher writes a button: 0 or 1.
        const auto value = unit.getProperty (head + row.key);
        EXPECT_TRUE (row.kind == UnitControlKind::toggle ? value.isInt() : value.isDouble()) << head << row.key;
        EXPECT_EQ ((double) value, (double) row.defaultValue) << head << row.key;
    }
    EXPECT_EQ (unit.getProperty (head + "a0"), juce::var (1)) << id;
    EXPECT_EQ (unit.getProperty (head + "z0"), juce::var (0)) << id;

    unit.removeAllProperties (nullptr);
    panel->initialize();
    ASSERT_EQ (unit.getNumProperties(), initOrder.size()) << id;
    for (int i = 0; i < unit.getNumProperties(); ++i)
    {
        EXPECT_EQ (unit.getPropertyName (i).toString(), head + initOrder[i]) << id << " at " << i;
        EXPECT_TRUE (unit.getProperty (unit.getPropertyName (i)).isDouble()) << head << initOrder[i];
    }
    for (const auto& row : panel->getDescription().controls)
        EXPECT_EQ ((double) unit.getProperty (head + row.key), (double) row.defaultValue) << head << row.key;
}

// A unit preset sets the values it holds, and never power, minimise, the lane or a
// modulation slot.
inline void presetKeepsHeaderLaneAndSlots (FxId id, const char* valueKey, double value)
{
    FxRackRig rig;
    auto* panel = loadAlone (rig, id);
    ASSERT_NE (panel, nullptr) << id;
    const auto head = panel->getHead();
    auto unit = rig.unitTree (head);

    juce::ValueTree preset ("Preset");
    preset.setProperty ("a0", 0, nullptr);
    preset.setProperty ("z0", 1, nullptr);
    preset.setProperty ("_0", 4, nullptr);
    std::vector<juce::String> slotKeys;
    for (const auto& row : panel->getDescription().controls)
        if (row.hasSlots())
            for (const auto* slot : { "1", "2", "3", "4" })
            {
                slotKeys.push_back (row.letter() + slot);
                preset.setProperty (slotKeys.back(), 0.5, nullptr);
            }
    preset.setProperty (valueKey, value, nullptr);
    panel->loadUnitStateFromVt (preset);

    EXPECT_EQ ((int) unit.getProperty (head + "a0"), 1) << id;
    EXPECT_EQ ((int) unit.getProperty (head + "z0"), 0) << id;
    EXPECT_EQ ((int) unit.getProperty (head + "0"), 0) << id;
    for (const auto& key : slotKeys)
        EXPECT_EQ ((double) unit.getProperty (head + key), 0.0) << head << key;
    EXPECT_EQ ((double) unit.getProperty (head + valueKey), value) << head << valueKey;
    EXPECT_EQ (rig.order(), "FX:10 " + juce::String ((id + 1) * 10)) << "the unit keeps its slot in the rack";
}
} // namespace FxPanelChecks
