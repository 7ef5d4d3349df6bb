/*
 * Checks the modulation assign menu built from a rack-order string, and the editor's part as host
 * for modulation slots. The editor must be found from a slot, follow rack changes after a delay,
 * report which sources are active or bipolar, and set a slot's source from a menu choice. itemsOf
 * flattens a menu into id and text pairs and expects each item to be enabled and unticked.
 */
#include "panels/mod/Mod_AssignMenuBuilder.h"
#include "unit/editor/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
using Items = std::vector<std::pair<int, juce::String>>;

Items itemsOf (const juce::PopupMenu& menu)
{
    Items items;
    // Walks the top level only, the iterator's default.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled && ! item.isTicked) << item.text;
        items.emplace_back (item.itemID, item.text);
    }
    return items;
}
} // namespace

TEST (ModSourceMenu, buildsOneEntryPerOutputSortedByUnit)
{
    struct Case
    {
        const char* rackOrder;
        Items expected;
    };
    // Each token after MOD: reads as a unit number followed by one digit, e.g. 31 is unit 3,
    // listed as LFO3 with item id 4. Items come out sorted by id, with Clear as 1, whatever the
    // rack order.
    const Case cases[] = {
        { "", {} },
        { "MOD:", { { 1, "Clear" } } },
        { "MOD: 0 5 abc 99999 570", { { 1, "Clear" } } }, // no token names a unit
        // Rack order does not matter; the minimise digit is ignored.
        { "MOD:181 130 31",
          { { 1, "Clear" }, { 4, "LFO3" }, { 14, "ENVF1" }, { 20, "XY PAD X2" }, { 21, "XY PAD Y2" } } },
        { "MOD:420", { { 1, "Clear" }, { 46, "MACRO5" }, { 47, "MACRO6" }, { 48, "MACRO7" }, { 49, "MACRO8" } } },
        { "MOD:410 420",
          { { 1, "Clear" }, { 42, "MACRO1" }, { 43, "MACRO2" }, { 44, "MACRO3" }, { 45, "MACRO4" },
            { 46, "MACRO5" }, { 47, "MACRO6" }, { 48, "MACRO7" }, { 49, "MACRO8" } } },
        { "MOD:360", { { 1, "Clear" }, { 40, "2DLFO X4" }, { 41, "2DLFO Y4" } } },
        { "MOD:530 490 310 250 120 90 10",
          { { 1, "Clear" }, { 2, "LFO1" }, { 10, "RND1" }, { 13, "RND4" }, { 26, "STEP SEQ1" }, { 32, "SHAPER3" },
            { 50, "GATE SEQ1" }, { 54, "MATH1" } } },
        // XY channels 20-23 and the spare ids 36-39 start no unit; a repeated unit is listed once.
        { "MOD:210 370 10 10", { { 1, "Clear" }, { 2, "LFO1" } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (itemsOf (Mod_AssignMenuBuilder::build (c.rackOrder)), c.expected) << '"' << c.rackOrder << '"';
}

TEST (ModSourceMenu, editorServesSlotsAndFollowsTheRack)
{
    EditorRig rig;
    auto& slot = rig.mainPanel().filterPanel.mixKnob.modKnobs[0];
    // Climbs from the slot to the editor that hosts it.
    auto* host = QoEditorHost::findFor (slot);
    ASSERT_EQ (host, static_cast<QoEditorHost*> (rig.editor.get()));
    // The main panel is reported at its base bounds of 955×576.
    EXPECT_EQ (host->getMainPanelBounds(), juce::Rectangle<int> (0, 0, 955, 576));

    auto modTree = rig.processor.modMainTree;
    modTree.setProperty ("M_Z0_b0", "MOD:", nullptr);
    // The menu rebuilds on a delay, so the loop runs until it shows only Clear.
    ASSERT_TRUE (pumpUntil ([&] { return itemsOf (host->getModAssignMenu()) == Items { { 1, "Clear" } }; }));

    // The third LFO and the second XY pad join the rack: the menu follows after a short delay.
    modTree.setProperty ("M_Z0_b0", "MOD:181 30", nullptr);
    // Read straight after the change, the menu still shows the old rack.
    EXPECT_EQ (itemsOf (host->getModAssignMenu()), (Items { { 1, "Clear" } })) << "rebuilt only after the delay";
    const Items expected { { 1, "Clear" }, { 4, "LFO3" }, { 20, "XY PAD X2" }, { 21, "XY PAD Y2" } };
    EXPECT_TRUE (pumpUntil ([&] { return itemsOf (host->getModAssignMenu()) == expected; }));

    EXPECT_TRUE (host->isModUnitActive (2));
    EXPECT_TRUE (host->isModUnitActive (19)) << "Y channel of the second pad";
    // Ids out of range, -1 and 56, report false, and so does 0, whose unit is not in the rack.
    EXPECT_FALSE (host->isModUnitActive (0));
    EXPECT_FALSE (host->isModUnitActive (-1));
    EXPECT_FALSE (host->isModUnitActive (56));
    EXPECT_TRUE (host->isModSourceBipolar (19)) << "XY outputs are bipolar";
    EXPECT_FALSE (host->isModSourceBipolar (56));

    // A menu choice sets the slot's source: the chosen id minus one.
    slot.applyAssignMenuResult (21);
    EXPECT_EQ (slot.getModSrcVal(), 20.0);
}
