/*
 * Drives the real editor's modulation rack through RackRig and checks how the row of unit panels
 * and add slots follows the order string M_Z0_b0 in the processor's mod tree. A load writes that
 * string without history and calls presetChanged, and the rack then rebuilds its panels and slots
 * from it. Adds, deletes, drops, minimises and menu actions go the other way: they edit the trees
 * through the processor's UndoManager, so undo and redo bring back both the unit trees and the
 * order. Several actions finish only after their callback has returned, so the tests pump the
 * message loop until the row settles. Layout, menu looks and the add menu's grid are checked too.
 */
#include "editor/EditorPresetUi.h"
#include "panels/mod/Mod_MainPanel.h"
#include "support/ScopedHome.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/controls/MouseEvents.h"
#include "widgets/controls/QoDragDescription.h"
#include "widgets/rack/ModAddMenuContent2.h"

#include <gtest/gtest.h>

namespace
{
// The real editor with its modulation rack, and the few moves the tests make on it.
struct RackRig : EditorRig
{
    // Waits for the first rebuild from whatever order the state holds, so each test starts from a
    // settled rack.
    RackRig() { EXPECT_TRUE (awaitModRack()) << "the rack rebuilds from the stored order"; }

    Mod_MainPanel& rack() { return mainPanel().modRackPanel; }
    Mod_CenterContent& content() { return rack().rackContent; }
    juce::ValueTree modTree() { return processor.modMainTree; }
    // Each token is (unit id + 1) × 10 plus a last digit for minimise, as the cases below show: 10
    // is unit 0, 131 is unit 12 minimised.
    juce::String order() { return modTree().getProperty ("M_Z0_b0").toString(); }

    // What a state load does: the tree changes, then the rack rebuilds from it.
    void load (const juce::String& rackOrder)
    {
        // Written with no undo manager, then the rack is told directly, as a state load does. The
        // rebuild reads the string and writes nothing back.
        modTree().setProperty ("M_Z0_b0", rackOrder, nullptr);
        rack().presetChanged();
    }

    std::vector<ModId> units() { return content().getUnitOrder(); }

    std::vector<bool> minimised()
    {
        std::vector<bool> states;
        for (int i = 0; i < content().getNumUnits(); ++i)
            states.push_back (content().getUnitPanel (i)->isMinimised());
        return states;
    }

    void undo() { undoOrRedo (0); }
    void redo() { undoOrRedo (1); }

    // The row follows the restored trees a moment later, building its slots anew as it
    // does; the panels it builds then hear their trees.
    void undoOrRedo (int redo)
    {
        // The old front slot is deleted when the row rebuilds, so its SafePointer turning null
        // marks the rebuild as done. Every panel bound to a child of the live tree, with posted
        // messages drained, marks it as settled.
        const juce::Component::SafePointer<AddComp> slot (content().getAddComp (0));
        editor->triggerUndoRedo (redo);
        EXPECT_TRUE (pumpUntil ([&] { return slot == nullptr && rowFollowsTree(); }) && awaitPostedMessages()) << "the row follows the history";
    }

    bool rowFollowsTree()
    {
        for (int i = 0; i < content().getNumUnits(); ++i)
            if (content().getUnitPanel (i)->getUnitTree().getParent() != modTree())
                return false;
        return content().getCurOrderState() == order();
    }
};

juce::File snapshotFile (const juce::String& name) { return juce::File (QO_SNAPSHOT_DIR).getChildFile (name); }

void savePng (const juce::Image& image, const juce::File& file)
{
    // The parent is made and any old file removed first, because juce::FileOutputStream appends to
    // a file that already exists.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

// Drag details with no source position: only the description and the source component matter to
// the targets here.
juce::DragAndDropTarget::SourceDetails dragFrom (juce::Component* source, const juce::String& description) { return { description, source, {} }; }
} // namespace

TEST (ModRack, rebuildsFromStoredOrderStrings)
{
    RackRig rig;
    struct Case
    {
        const char* stored;
        std::vector<ModId> units;
        std::vector<bool> minimised;
    };
    // The fifth case shows that tokens naming no unit are dropped, and an empty string builds an
    // empty row.
    const Case cases[] = {
        { "MOD:10 131 560", { 0, 12, 55 }, { false, true, false } },
        { "MOD:10 11 130", { 0, 12 }, { false, false } }, // the later token of a unit is skipped
        { "MOD:135", { 12 }, { true } },                  // any last digit 1-9 minimises
        { "XYZ:10", { 0 }, { false } },                   // the prefix is not examined
        { "MOD:210 370 x 0 -10 99999", {}, {} },          // further outputs and junk name no unit
        { "MOD:420 410", { 41, 40 }, { false, false } },
        { "", {}, {} },
    };
    for (const auto& c : cases)
    {
        rig.load (c.stored);
        EXPECT_EQ (rig.units(), c.units) << c.stored;
        EXPECT_EQ (rig.minimised(), c.minimised) << c.stored;
        // The row always holds one slot more than it holds units.
        EXPECT_EQ (rig.content().getNumAddComps(), (int) c.units.size() + 1) << c.stored;
        EXPECT_EQ (rig.order(), juce::String (c.stored)) << "a rebuild writes nothing";
    }
}

TEST (ModRack, orderWithoutValidTokenKeepsTheUnitTrees)
{
    RackRig rig;
    // Units 0 and 8 come with their trees M_A0_ and M_B0_.
    rig.load ("MOD:10 90");
    rig.modTree().getChildWithName ("M_A0_").setProperty ("M_A0_a0", 0, nullptr);
    // An order with no token empties the row, but it removes no unit tree.
    rig.load ("MOD:");
    EXPECT_TRUE (rig.units().empty());
    EXPECT_TRUE (rig.modTree().getChildWithName ("M_A0_").isValid());
    EXPECT_TRUE (rig.modTree().getChildWithName ("M_B0_").isValid());

    // The second macro unit lives under its first macro's head and keeps it.
    rig.load ("MOD:420");
    // Unit 41 has no tree of its own: it edits M_H4_.
    ASSERT_EQ (rig.units(), std::vector<ModId> { 41 });
    EXPECT_EQ (rig.content().getUnitPanel (0)->getHead(), "M_H4_");
    EXPECT_EQ (rig.content().getUnitPanel (0)->getUnitTree(), rig.modTree().getChildWithName ("M_H4_"));
    // -1 appends at the end, so unit 0 follows 41. The undo and redo that follow must neither drop
    // M_H4_ nor leave it unbound.
    rig.content().addModule (0, -1, true);
    rig.undo();
    rig.redo();
    EXPECT_TRUE (rig.modTree().getChildWithName ("M_H4_").isValid());
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 41, 0 }));
}

TEST (ModRack, addingAUnitFromASlotJoinsTreeTitleAndSourceMenu)
{
    RackRig rig;
    rig.load ("MOD:10");
    auto* lastSlot = rig.content().getAddComp (1);
    ASSERT_NE (lastSlot, nullptr);

    // The slot is deleted by its own add; the insertion runs after its callback returned.
    lastSlot->resultFromCallOut (13);
    // Right after the callback nothing has changed, because the slot may not be deleted while its
    // own call is still running.
    EXPECT_EQ (rig.units(), std::vector<ModId> { 0 });
    ASSERT_TRUE (pumpUntil ([&] { return rig.units().size() == 2; })) << "the insertion follows";
    ASSERT_EQ (rig.units(), (std::vector<ModId> { 0, 13 }));
    // Unit 13 is appended as token 140, since (13 + 1) × 10 = 140.
    EXPECT_EQ (rig.order(), "MOD:10 140");

    auto* panel = rig.content().findPanel (13);
    EXPECT_EQ (panel->titleLabel.getText(), "ENV2");
    EXPECT_EQ (panel->dragHandle.sourceName, "ENV2");
    EXPECT_EQ (panel->getUnitTree(), rig.modTree().getChildWithName ("M_C1_"));
    EXPECT_TRUE (panel->isUnitOn());

    // Each source id is marked free to add except the two in the rack, 0 and 13.
    std::array<bool, ModIds::numSources> free {};
    rig.content().getModuleActiveStates (free);
    for (int id = 0; id < ModIds::numSources; ++id)
        EXPECT_EQ (free[(size_t) id], id != 0 && id != 13) << id;

    // The assign menu fills a moment later, with Clear followed by one entry for each unit in the
    // rack.
    ASSERT_TRUE (pumpUntil ([&] { return rig.editor->getModAssignMenu().getNumItems() == 3; }));
    const auto menu = rig.editor->getModAssignMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    std::vector<juce::String> texts;
    while (items.next())
        texts.push_back (items.getItem().text);
    EXPECT_EQ (texts, (std::vector<juce::String> { "Clear", "LFO1", "ENVF2" }));

    // Adding at the front slot, and adding a unit that is already there.
    rig.content().addModule (32, 0, true);
    // Unit 0 is already in the rack, so adding it again changes neither the units nor the order.
    rig.content().addModule (0, 0, true);
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 32, 0, 13 }));
    // Unit 32 is added at slot 0, so token 330 comes first.
    EXPECT_EQ (rig.order(), "MOD:330 10 140");
}

TEST (ModRack, reorderingByDrop)
{
    RackRig rig;
    struct Case
    {
        ModId dragged, target;
        std::vector<ModId> expected;
    };
    // A B C D = LFO1, LFO2, RND1, ENV1.
    const Case cases[] = {
        { 0, 8, { 1, 8, 0, 12 } },
        { 12, 1, { 0, 12, 1, 8 } },
    };
    for (const auto& c : cases)
    {
        rig.load ("MOD:10 20 90 130");
        auto* target = rig.content().findPanel (c.target);
        auto* dragged = rig.content().findPanel (c.dragged);
        // A panel's drag description is its id followed by _panel.
        const auto details = dragFrom (dragged, juce::String (c.dragged) + "_panel");
        ASSERT_TRUE (target->isInterestedInDragSource (details));
        target->itemDropped (details);
        EXPECT_EQ (rig.units(), c.expected);
    }
    // The string is from the last case. Each load wrote no history, so the one undo takes back
    // only the second drop.
    EXPECT_EQ (rig.order(), "MOD:10 130 20 90");
    rig.undo();
    EXPECT_EQ (rig.order(), "MOD:10 20 90 130") << "one drop, one undo step";
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 1, 8, 12 }));
}

TEST (ModRack, unitPanelsRefuseForeignAndMalformedDrops)
{
    RackRig rig;
    // Tokens 30 and 90 give units 2 and 8.
    rig.load ("MOD:30 90");
    auto& rnd = *rig.content().findPanel (8);
    auto& lfo = *rig.content().findPanel (2);
    juce::Component otherEditor; // a panel of a second instance sits under another container

    struct Case
    {
        juce::Component* source;
        const char* description;
        bool accepted;
    };
    // Only the exact description "2_panel", from the panel whose id it names and inside this
    // editor, is accepted. A description naming another id, extra or missing text, a foreign
    // component and a null source are all refused.
    const Case cases[] = {
        { &lfo, "2_panel", true },   { &lfo, "8_panel", false }, { &lfo, "20_panel", false },        { &lfo, "LFO3", false },
        { &lfo, "2_panelx", false }, { &lfo, "_panel", false },  { &otherEditor, "2_panel", false }, { nullptr, "2_panel", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (rnd.isInterestedInDragSource (dragFrom (c.source, c.description)), c.accepted) << c.description;

    // itemDropped is called directly with descriptions the check would refuse. It must move
    // nothing and leave no hover state behind.
    rnd.itemDropped (dragFrom (&lfo, "20_panel"));
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 2, 8 })) << "a description naming no unit moves nothing";
    rnd.itemDropped (dragFrom (&lfo, "5_panel"));
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 2, 8 })) << "a unit without a panel here moves nothing";
    EXPECT_FALSE (rnd.isDragHovered());
}

TEST (ModRack, deleteThenUndoBringsTheUnitBackInPlace)
{
    RackRig rig;
    rig.load ("MOD:10 21 90");
    auto lfo2 = rig.modTree().getChildWithName ("M_A1_");
    // Unit 1 is minimised (token 21), switched off by a0 = 0 and given k0 = 0.25, so the restored
    // unit can be told from a fresh one. Clearing the history leaves the delete as the only step.
    lfo2.setProperty ("M_A1_a0", 0, nullptr);
    lfo2.setProperty ("M_A1_k0", 0.25, nullptr);
    rig.processor.undoManager.clearUndoHistory();

    // From the unit's own menu: the panel that asked is deleted after its callback.
    rig.content().findPanel (1)->panelMenuHandler (QoRackUnitPanelBase::deleteId);
    // The panel that asked is still in place until its menu callback has returned.
    EXPECT_EQ (rig.units().size(), 3u);
    ASSERT_TRUE (pumpUntil ([&] { return rig.units().size() == 2; })) << "the delete follows";
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 8 }));
    EXPECT_FALSE (rig.modTree().getChildWithName ("M_A1_").isValid());
    EXPECT_EQ (rig.order(), "MOD:10 90");

    rig.undo();
    ASSERT_EQ (rig.units(), (std::vector<ModId> { 0, 1, 8 }));
    EXPECT_EQ (rig.order(), "MOD:10 21 90");
    auto* back = rig.content().findPanel (1);
    // The minimise digit of token 21 comes back along with the unit.
    EXPECT_TRUE (back->isMinimised());
    EXPECT_FALSE (back->isUnitOn()) << "the unit comes back with its values";
    EXPECT_EQ ((double) back->getUnitTree()["M_A1_k0"], 0.25);
    EXPECT_FALSE (rig.processor.undoManager.canUndo()) << "one undo removed the whole delete";
    EXPECT_TRUE (rig.processor.undoManager.canRedo()) << "reconciling made no new undoable change";

    // Redo and undo keep working after the reconcile.
    rig.redo();
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 8 }));
    EXPECT_EQ (rig.order(), "MOD:10 90");
    rig.undo();
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 1, 8 }));
}

TEST (ModRack, everyPanelStaysBoundToItsUnitTreeInTheState)
{
    RackRig rig;
    const auto boundToState = [&rig] (ModId unit)
    {
        auto* panel = rig.content().findPanel (unit);
        return panel != nullptr && panel->getUnitTree().getParent() == rig.modTree();
    };

    // A damaged state names a unit without its tree.
    rig.load ("");
    // The load of "" leaves the trees in place. Removing M_A0_ without history then makes the next
    // order name a unit whose tree is gone.
    rig.modTree().removeChild (rig.modTree().getChildWithName ("M_A0_"), nullptr);
    rig.processor.undoManager.clearUndoHistory();
    rig.load ("MOD:10 90");
    EXPECT_TRUE (boundToState (0));
    // The rack must make the tree and bind the panel to it without recording a step.
    EXPECT_FALSE (rig.processor.undoManager.canUndo()) << "completing the state is no user's edit";

    // Two steps undone within the rack's follow-up: the unit's tree from before the
    // delete is back, and the panel must edit that one.
    rig.modTree().getChildWithName ("M_A0_").setProperty ("M_A0_k0", 0.25, nullptr);
    // The editor's own undo is sent without waiting, so the rig's second undo runs while the rack
    // may still be following the first. The add is undone first, then the delete.
    rig.content().deleteModule (0, true);
    rig.content().addModule (0, -1, true);
    rig.editor->triggerUndoRedo (0);
    rig.undo();
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 8 }));
    ASSERT_TRUE (boundToState (0));
    // The panel must edit the restored tree that holds k0 = 0.25, not a tree from the undone add.
    EXPECT_EQ ((double) rig.content().findPanel (0)->getUnitTree()["M_A0_k0"], 0.25);
    EXPECT_TRUE (boundToState (8));
}

// Delete and Initialize from a unit's own menu, for every kind: each is one step; one Undo
// of a Delete restores the unit exactly.
TEST (ModRack, menuActionsAreOneStepAndADeleteUndoRestoresEveryUnitKindExactly)
{
    struct Action
    {
        const char* name;
        int menuId;
        bool isDelete;
    };
    // Delete removes the panel, and Initialize keeps it. Each must record exactly one undo step.
    const Action actions[] = { { "Delete", QoRackUnitPanelBase::deleteId, true }, { "Initialize", QoRackUnitPanelBase::initializeId, false } };
    RackRig rig;
    for (const auto& action : actions)
        for (const auto& kind : modUnitKinds)
        {
            SCOPED_TRACE (juce::String (action.name) + " " + kind.name);
            const auto unit = kind.firstId;
            // Every slot below takes LFO 1 (1.0) as its source, so LFO 1 is in the rack: a slot
            // lets go of a source whose unit is not.
            rig.load (unit == 0 ? "" : "MOD:10");
            rig.content().addModule (unit, -1, true);
            auto* panel = rig.content().findPanel (unit);
            ASSERT_NE (panel, nullptr);

            // Every value away from its default, as edits leave them (minimise and an editor's
            // Open belong to the rack's layout).
            auto tree = panel->getUnitTree();
            // Every value flips: a nonzero value becomes 0 and zero becomes 1, so each differs
            // from what the new unit had. Names ending in z0, z1 or w0 are left out.
            for (int i = 0; i < tree.getNumProperties(); ++i)
            {
                const auto name = tree.getPropertyName (i);
                const auto suffix = name.toString().getLastCharacters (2);
                if (suffix != "z0" && suffix != "z1" && suffix != "w0")
                    tree.setProperty (name, (double) tree[name] != 0.0 ? 0.0 : 1.0, nullptr);
            }
            // The panel's own follow-ups settle: it follows its power and its controls hear
            // the values, where a control could write one back.
            ASSERT_TRUE (rig.awaitModRack() && awaitPostedMessages());
            // Cleared after the panel has settled, so the descriptions count only the action's own
            // steps.
            rig.processor.undoManager.clearUndoHistory();
            const auto before = tree.createCopy();
            // On a slow machine the slots' timers and the rack's notice land after the snapshot:
            // here they always do, and write nothing.
            ASSERT_TRUE (rig.slotsHearTheEditor (*panel));

            panel->panelMenuHandler (action.menuId);
            // A Delete takes the panel once the menu's callback has returned.
            ASSERT_TRUE (pumpUntil ([&] { return (rig.content().findPanel (unit) == nullptr) == action.isDelete; }));
            ASSERT_EQ (rig.content().findPanel (unit) == nullptr, action.isDelete);
            EXPECT_EQ (rig.processor.undoManager.getUndoDescriptions().size(), 1) << "one step";
            if (! action.isDelete)
                continue;
            rig.undo();
            // And before the restored unit is read.
            auto* restoredPanel = rig.content().findPanel (unit);
            ASSERT_NE (restoredPanel, nullptr);
            ASSERT_TRUE (rig.slotsHearTheEditor (*restoredPanel));
            // The restored child is looked up by the snapshot's type, the unit's head, and must
            // match it property for property.
            const auto restored = rig.modTree().getChildWithName (before.getType());
            EXPECT_TRUE (restored.isEquivalentTo (before)) << before.toXmlString() << restored.toXmlString();
        }
}

TEST (ModRack, addsAreSeparateUndoSteps)
{
    RackRig rig;
    rig.load ("");
    rig.processor.undoManager.clearUndoHistory();
    rig.content().addModule (0, -1, true);
    rig.content().addModule (8, -1, true);
    rig.content().addModule (16, 0, true);
    // Unit 16 was inserted at slot 0, so its token 170 comes first.
    EXPECT_EQ (rig.order(), "MOD:170 10 90");

    // The first undo takes back the last add, both its panel and its tree M_D0_.
    rig.undo();
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 8 }));
    EXPECT_FALSE (rig.modTree().getChildWithName ("M_D0_").isValid());
    rig.undo();
    EXPECT_EQ (rig.units(), std::vector<ModId> { 0 });
    rig.redo();
    rig.redo();
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 16, 0, 8 })) << "redo restores the order, not just the units";
}

TEST (ModRack, minimiseAllAndDeleteAll)
{
    RackRig rig;
    rig.load ("MOD:10 90");
    rig.processor.undoManager.clearUndoHistory();
    // 0 minimises every panel and 1 restores them. The state lives in each token's last digit (10
    // becomes 11).
    rig.rack().trigMinMaxUnitPanels (0);
    EXPECT_EQ (rig.minimised(), (std::vector<bool> { true, true }));
    EXPECT_EQ (rig.order(), "MOD:11 91");
    rig.rack().trigMinMaxUnitPanels (1);
    EXPECT_EQ (rig.order(), "MOD:10 90");

    // Delete All empties the row, the order string and the mod tree's children, and one undo
    // brings both units back.
    rig.rack().sidePanel.menuResult (ParentRackSidePanel::deleteAllId);
    EXPECT_TRUE (rig.units().empty());
    EXPECT_EQ (rig.order(), "");
    EXPECT_EQ (rig.modTree().getNumChildren(), 0);
    rig.undo();
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 8 }));
}

TEST (ModRack, eachMinimiseIsOneUndoStepOfToggleAndOrder)
{
    RackRig rig;
    rig.load ("MOD:10 90");
    rig.processor.undoManager.clearUndoHistory();

    // Keyboard activations, one right after the other: no press state marks them.
    rig.content().findPanel (0)->minimiseButton.triggerClick();
    pump (10);
    rig.content().findPanel (8)->minimiseButton.triggerClick();
    ASSERT_TRUE (awaitPostedMessages()) << "both clicks arrive";
    ASSERT_EQ (rig.minimised(), (std::vector<bool> { true, true }));
    EXPECT_EQ (rig.order(), "MOD:11 91");

    // Undos take back the clicks in reverse order. Each one restores both the panel's toggle and
    // its token's last digit.
    const struct
    {
        std::vector<bool> minimised;
        const char* order;
    } afterUndo[] { { { true, false }, "MOD:11 90" }, { { false, false }, "MOD:10 90" } };
    for (const auto& step : afterUndo)
    {
        rig.undo();
        EXPECT_EQ (rig.minimised(), step.minimised) << step.order;
        EXPECT_EQ (rig.order(), step.order);
    }
    EXPECT_FALSE (rig.processor.undoManager.canUndo());
}

TEST (ModRack, minimiseChangesNoAudioChain)
{
    RackRig rig;
    rig.load ("MOD:10 90");
    auto& data = rig.processor.getModData();
    // The flag is cleared once the load's own work has run, so only the edits below can set it.
    pump (20);
    data.chainChanged = false;
    rig.rack().trigMinMaxUnitPanels (0);
    EXPECT_EQ (rig.order(), "MOD:11 91");
    EXPECT_FALSE (data.chainChanged.load());
    // A real reorder does set it, unlike the minimise that only rewrote digits in the string.
    rig.content().unitOrderChanged (8, 0);
    EXPECT_TRUE (data.chainChanged.load());
}

TEST (ModRack, openingTheEditorLeavesTheStateAlone)
{
    RackRig rig;
    rig.load ("");
    rig.content().addModule (0, -1, true);
    rig.content().addModule (41, -1, true);
    rig.rack().trigMinMaxUnitPanels (0);
    // The new panels follow their power and their controls hear the trees first.
    ASSERT_TRUE (rig.awaitModRack() && awaitPostedMessages());
    // The text is taken only after the new panels' follow-ups have written whatever they write.
    const auto before = rig.modTree().createXml()->toString();

    // Reopening builds new panels over the same trees, and the mod tree must serialise to the same
    // text as before.
    rig.close();
    rig.open();
    ASSERT_TRUE (rig.awaitModRack());
    EXPECT_EQ (rig.units(), (std::vector<ModId> { 0, 41 }));
    EXPECT_EQ (rig.modTree().createXml()->toString(), before);
}

TEST (ModRack, powerSwitchDisablesUnitsAndHidesSlots)
{
    RackRig rig;
    rig.load ("MOD:10");
    auto& power = rig.rack().sidePanel.powerButton;
    // The toggle is set quietly and the handler is called directly, as a click would. Off disables
    // each panel and hides each slot.
    power.setToggleState (false, juce::dontSendNotification);
    rig.rack().sidePanel.pwrButtonClicked();
    EXPECT_FALSE (rig.content().getUnitPanel (0)->isEnabled());
    EXPECT_FALSE (rig.content().getAddComp (0)->isVisible());
    power.setToggleState (true, juce::dontSendNotification);
    rig.rack().sidePanel.pwrButtonClicked();
    EXPECT_TRUE (rig.content().getUnitPanel (0)->isEnabled());
    EXPECT_TRUE (rig.content().getAddComp (1)->isVisible());
}

TEST (ModRack, layoutOfRowAndPanel)
{
    RackRig rig;
    rig.load ("MOD:11 91");
    // For two minimised units in 800 × 300 the row is 159 wide. Slots and units alternate,
    // starting with a slot, so index 1 is the first unit: 39 wide, with 9 kept at the top and
    // bottom of the 300.
    EXPECT_EQ (rig.content().calcChildBounds ({ 0, 0, 800, 300 }), 159);
    const std::vector<int> xs { 9, 26, 74, 91, 139 };
    ASSERT_EQ (rig.content().getRowBounds().size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ (rig.content().getRowBounds()[i].getX(), xs[i]) << i;
    EXPECT_EQ (rig.content().getRowBounds()[1], juce::Rectangle<int> (26, 9, 39, 282));

    rig.load ("");
    // With no unit a single slot remains, and the row shrinks to 29.
    EXPECT_EQ (rig.content().calcChildBounds ({ 0, 0, 800, 300 }), 29);

    rig.rack().setSize (800, 300);
    // Inside a one-pixel border the side strip takes 23 and the rack area the rest: 1 + 23 + 775 +
    // 1 = 800.
    EXPECT_EQ (rig.rack().sidePanel.getBounds(), juce::Rectangle<int> (1, 1, 23, 298));
    EXPECT_EQ (rig.rack().getRackArea(), juce::Rectangle<int> (24, 1, 775, 298));
    EXPECT_EQ (rig.content().getBounds().getWidth(), 775) << "a short row still fills the view";
    EXPECT_EQ (rig.content().getBounds().getHeight(), 298);
}

TEST (ModRack, wheelOverUnitsDoesNotScroll)
{
    RackRig rig;
    // Twelve units make the row wider than the viewport, so there is room to scroll.
    rig.load ("MOD:10 20 30 40 50 60 70 80 90 100 110 120");
    pump (20);
    auto& viewport = rig.rack().getViewport();
    ASSERT_GT (rig.content().getWidth(), viewport.getWidth());
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;
    auto* unit = rig.content().getUnitPanel (0);
    // A wheel turn over the first unit: the viewport itself must not scroll on it, while the same
    // turn handed to the rack panel scrolls.
    const juce::MouseEvent overUnit (juce::Desktop::getInstance().getMainMouseSource(), { 30.0f, 30.0f }, {}, 0, 0, 0, 0, 0, unit, unit, {}, {}, {}, 1, false);
    viewport.mouseWheelMove (overUnit.getEventRelativeTo (&viewport), wheel);
    EXPECT_EQ (viewport.getViewPositionX(), 0);
    rig.rack().mouseWheelMove (overUnit.getEventRelativeTo (&rig.rack()), wheel);
    EXPECT_GT (viewport.getViewPositionX(), 0) << "wheel turns that reach the rack panel scroll it";
}

TEST (ModRack, snapshotWithUnitPanels)
{
    RackRig rig;
    rig.load ("MOD:10 90 131 170 250 330 410 490 530");
    pump (150);
    // The image is saved to disk. The only check is the first panel's width against half its
    // height.
    const auto image = rig.editor->createComponentSnapshot (rig.editor->getLocalBounds(), true, 1.0f);
    savePng (image, snapshotFile ("mod-rack-units.png"));
    const auto bounds = rig.content().getUnitPanel (0)->getBounds();
    EXPECT_GT (bounds.getWidth(), bounds.getHeight() / 2) << "an LFO panel is about 0.75 of the row height wide";
}

TEST (ModRackAddMenu, gridOfFreeUnits)
{
    ignoreXErrors();
    AddComp slot (2);
    std::array<bool, ModIds::numSources> available {};
    available.fill (true);
    // Every source is free except 0 and 17, which are disabled below.
    available[0] = false;
    available[17] = false;
    ModAddMenuContent2 menu (334, 288, juce::Colours::white, slot, available);
    menu.setSize (334, 288);

    int w = 0, h = 0;
    menu.getIdealSize (w, h);
    EXPECT_EQ (juce::Rectangle<int> (w, h), juce::Rectangle<int> (334, 288));
    // menuSizeFor maps 1910 × 1152 to 668 × 576, twice the 334 × 288 used above.
    EXPECT_EQ (AddComp::menuSizeFor ({ 1910, 1152 }), juce::Rectangle<int> (668, 576));

    EXPECT_EQ (menu.getLabel (0).getBounds(), juce::Rectangle<int> (9, 8, 63, 21));
    EXPECT_EQ (menu.getLabel (4).getX(), 261);
    // Labels from index 5 on start to the right of label 4.
    for (int k = 5; k < ModAddMenuContent2::numLabels; ++k)
        EXPECT_GE (menu.getLabel (k).getX(), menu.getLabel (4).getRight()) << menu.getLabel (k).getText();
    EXPECT_EQ (menu.getButton (0).getBounds(), juce::Rectangle<int> (18, 53, 45, 24));
    EXPECT_EQ (menu.getButton (7).getY(), 249);

    struct Case
    {
        ModId unit;
        const char* text;
        bool enabled;
    };
    for (const auto& c :
         { Case { 0, "1", false }, Case { 2, "3", true }, Case { 17, "2", false }, Case { 32, "1", true }, Case { 11, "4", true }, Case { 19, "4", true } })
    {
        // Each button's enabled state follows the availability array: 0 and 17 are off and the
        // others on, and every button listed is shown.
        EXPECT_EQ (menu.getButton (c.unit).getButtonText(), c.text) << c.unit;
        EXPECT_EQ (menu.getButton (c.unit).isEnabled(), c.enabled) << c.unit;
        EXPECT_TRUE (menu.getButton (c.unit).isVisible()) << c.unit;
    }
    EXPECT_EQ (menu.getButton (24).getParentComponent(), nullptr) << "no step-sequencer button";
}

TEST (ModRackAddMenu, aStateLoadWhileTheMenuIsOpenLeavesItsButtonsInert)
{
    RackRig rig;
    rig.load ("MOD:10");
    // Opens the last slot's add menu. Its content is then found as a descendant of the editor.
    rig.content().getAddComp (1)->OpenPopupMenu();
    juce::Component::SafePointer<ModAddMenuContent2> menu (findDescendant<ModAddMenuContent2> (*rig.editor));
    ASSERT_NE (menu, nullptr);

    // The load rebuilds every slot; new slots may well take the old ones' memory.
    rig.load ("MOD:90");
    ASSERT_NE (menu, nullptr);
    // The menu outlives the slots it was opened for, so clicking unit 13 must add nothing, and
    // only unit 8 remains.
    menu->getButton (13).onClick();
    pump (50);
    EXPECT_EQ (rig.units(), std::vector<ModId> { 8 }) << "a click meant for a slot that has gone adds nothing";
    // Closes the menu so that no popup stays open after the test.
    juce::PopupMenu::dismissAllActiveMenus();
    pump (20);
}

TEST (ModRackSidePanel, layoutTable)
{
    ignoreXErrors();
    struct Case
    {
        int w, h;
        juce::Rectangle<int> power, menu, label;
    };
    // At 30 × 40 there is no room left, so the menu button is cut to 12 high and the label to
    // zero.
    const Case cases[] = {
        { 30, 400, { 3, 14, 21, 21 }, { 3, 366, 21, 21 }, { 3, 36, 21, 329 } },
        { 15, 300, { 2, 10, 9, 9 }, { 2, 281, 9, 9 }, { 2, 20, 9, 260 } },
        { 30, 40, { 3, 4, 21, 21 }, { 3, 25, 21, 12 }, { 3, 26, 21, 0 } },
    };
    ParentRackSidePanel strip;
    for (const auto& c : cases)
    {
        strip.setSize (c.w, c.h);
        EXPECT_EQ (strip.powerButton.getBounds(), c.power) << c.w << "x" << c.h;
        EXPECT_EQ (strip.menuButton.getBounds(), c.menu) << c.w << "x" << c.h;
        EXPECT_EQ (strip.label.getBounds(), c.label) << c.w << "x" << c.h;
    }
    EXPECT_EQ (strip.label.getText(), "MOD");

    juce::StringArray texts;
    const auto menu = ParentRackSidePanel::buildMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? "-" : juce::String (it.getItem().itemID) + " " + it.getItem().text);
    // Ids 1000 to 1002, with a separator before Delete All.
    EXPECT_EQ (texts.joinIntoString ("|"), "1000 Minimize All|1001 Unminimize All|-|1002 Delete All");
}

TEST (ModRackUnitPanel, headerDragStartsReorderingOnlyFromTheGrip)
{
    RackRig rig;
    rig.load ("MOD:10 90");
    auto& panel = *rig.content().getUnitPanel (0);
    // Builds a press at the given point, made pressMs before now. The drag may start only after a
    // long enough press on the grip, which is the header above the title's bottom and away from
    // the handle's square.
    const auto canDrag = [&] (juce::Point<float> at, int pressMs)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0, 0, 0, 0, 0, &panel, &panel, now, at,
                                      now - juce::RelativeTime::milliseconds (pressMs), 1, false);
        return panel.canStartReorderDrag (event);
    };
    const auto& header = panel.getHeaderLayout();
    const auto gripX = header.header.getCentreX();
    EXPECT_FALSE (canDrag ({ gripX, 5.0f }, 20)) << "a press of 20 ms";
    EXPECT_FALSE (canDrag ({ gripX, (float) panel.titleLabel.getBottom() + 1.0f }, 100)) << "below the title";
    EXPECT_FALSE (canDrag ({ gripX, header.header.getBottom() - 2.0f }, 100)) << "the handle's square";
    EXPECT_FALSE (canDrag ({ header.header.getRight() + 5.0f, 5.0f }, 100)) << "the body";
    EXPECT_TRUE (canDrag ({ gripX, 5.0f }, 100));
    EXPECT_EQ (panel.getDragSrcIdStr() + "_panel", "0_panel");
}

TEST (ModRackUnitPanel, menusAndPresetsByKind)
{
    RackRig rig;
    // Tokens 40, 530 and 420 give units 3, 52 and 41.
    rig.load ("MOD:40 530 420");
    const auto ids = [] (Mod_UnitPanelBase& panel)
    {
        // Gathers every item id, the preset submenu's 0 among them, and skips separators.
        std::vector<int> found;
        const auto menu = panel.getMyPanelMenu (true);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                found.push_back (it.getItem().itemID);
        return found;
    };
    // The preset submenu has id 0 and holds the preset files; math and macro offer no presets.
    EXPECT_EQ (ids (*rig.content().findPanel (3)), (std::vector<int> { 0, 1000, 1001, 1002, 1003, 1004, 1005 }));
    EXPECT_EQ (ids (*rig.content().findPanel (52)), (std::vector<int> { 1004, 1005 }));
    EXPECT_EQ (ids (*rig.content().findPanel (41)), (std::vector<int> { 1004, 1005 }));
    EXPECT_EQ (rig.content().findPanel (52)->titleLabel.getText(), "MATH1");
    EXPECT_EQ (rig.content().findPanel (41)->titleLabel.getText(), "MCR5-8");

    // A preset keeps its names without the head, so it loads into another LFO; power,
    // minimise and the lane are never loaded.
    auto& lfo4 = *rig.content().findPanel (3);
    auto tree = lfo4.getUnitTree();
    // The lane is set to 5 and k0 to 0.75, so the preset can be shown to carry k0 but not the
    // lane.
    tree.setProperty ("M_A3_0", 5, nullptr);
    tree.setProperty ("M_A3_k0", 0.75, nullptr);
    const auto xml = lfo4.getXmlStateForSaveingPreset ("Init");
    juce::StringArray names;
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        names.add (xml.getAttributeName (i));
    EXPECT_EQ (xml.getTagName(), "Preset");
    // One attribute per property a load can read (the unit's head and two characters) in
    // the tree's order, named by those two characters: the lane is not among them.
    juce::StringArray expected;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (const auto name = tree.getPropertyName (i).toString(); name.length() == 7)
            expected.add (name.getLastCharacters (2));
    expected.add ("presetname");
    EXPECT_EQ (names, expected);
    EXPECT_TRUE (names.joinIntoString (" ").startsWith ("a0 z0 z1 "));
    EXPECT_EQ (xml.getStringAttribute ("presetname"), "Init");

    rig.content().addModule (1, -1, true);
    auto& lfo2 = *rig.content().findPanel (1);
    auto target = lfo2.getUnitTree();
    target.setProperty ("M_A1_k0", 0.1, nullptr);
    target.setProperty ("M_A1_a0", 0, nullptr);
    // The preset goes into LFO2 with z0 forced to 1. k0 takes 0.75, while a0 stays 0, z0 stays 0
    // and the lane stays 0.
    auto preset = juce::ValueTree::fromXml (xml);
    preset.setProperty ("z0", 1, nullptr);
    lfo2.loadUnitStateFromVt (preset);
    EXPECT_EQ ((double) target["M_A1_k0"], 0.75);
    EXPECT_EQ ((int) target["M_A1_a0"], 0);
    EXPECT_EQ ((int) target["M_A1_z0"], 0);
    EXPECT_EQ ((int) target["M_A1_0"], 0);
}

TEST (ModRackUnitPanel, aRightPressOpensItsMenuByTheEventAlone)
{
    // A quick tap has let the button go before the press is handled: only the event
    // still tells which button it was.
    RackRig rig;
    rig.load ("MOD:10");
    auto& panel = *rig.content().getUnitPanel (0);
    for (auto* target : { static_cast<juce::Component*> (&panel), static_cast<juce::Component*> (&panel.ctrlSeqTarget) })
    {
        target->mouseDown (mouseAt (*target, { 3.0f, 3.0f }, rightButton, { 3.0f, 3.0f }));
        // dismissAllActiveMenus returns true only when a menu was open, which proves the press
        // opened one.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << (target == &panel ? "unit menu" : "lane menu");
        pump (30);
    }
}

namespace
{
// The look of the popup menu that is open now, wherever its window lives.
const juce::LookAndFeel* openMenuLook (juce::Component& editor)
{
    // Matches the dynamic type's name, first inside the editor and then through every desktop
    // window, since a popup menu may sit in a top-level window of its own.
    std::function<const juce::Component*(const juce::Component&)> find = [&find] (const juce::Component& c) -> const juce::Component*
    {
        if (juce::String (typeid (c).name()).contains ("MenuWindow"))
            return &c;
        for (auto* child : c.getChildren())
            if (auto* found = find (*child))
                return found;
        return nullptr;
    };
    auto* window = find (editor);
    for (int i = 0; window == nullptr && i < juce::Desktop::getInstance().getNumComponents(); ++i)
        window = find (*juce::Desktop::getInstance().getComponent (i));
    return window != nullptr ? &window->getLookAndFeel() : nullptr;
}
} // namespace

TEST (ModRackMenus, eachMenuKeepsItsOwnLookOnceTheRackHasSlots)
{
    // Gives the test a home folder of its own, in which the preset folder is made below.
    ScopedHome home;
    RackRig rig;
    rig.load ("MOD:10");
    ASSERT_GT (rig.content().getNumAddComps(), 0);
    // Slots must not change the application-wide default look.
    EXPECT_STREQ (typeid (juce::LookAndFeel::getDefaultLookAndFeel()).name(), typeid (QoCLAF_Base).name()) << "the slots leave the default alone";

    rig.processor.presetFolderValue = home.getFolder().getFullPathName();
    // The preset menu lists the folder's sub-folders; it needs one preset to show.
    const auto preset = home.getFolder().getChildFile ("Bass/Deep.qovantfree");
    preset.getParentDirectory().createDirectory();
    preset.replaceWithText ("<QOVANTORFREE/>");
    auto& menuBar = rig.mainPanel().menuPanel;
    auto& unit = *rig.content().getUnitPanel (0);
    EditorPresetUi presetUi (*rig.editor);
    struct Case
    {
        const char* menu;
        std::function<void()> open;
        const std::type_info& look;
    };
    // Only the unit menu and the add menu carry looks of their own. Every other menu must show
    // QoCLAF_Base.
    const Case cases[] = {
        { "plugin menu", [&] { rig.editor->openPluginMenu (&menuBar.menuButton); }, typeid (QoCLAF_Base) },
        { "preset menu", [&] { rig.editor->openPresetMenu (&menuBar.presetButton); }, typeid (QoCLAF_Base) },
        { "already exists", [&] { presetUi.askOverwrite ("\"Bass\"  already exists.", [] (auto) {}); }, typeid (QoCLAF_Base) },
        { "save question", [&] { menuBar.openOverWritePresetWndw(); }, typeid (QoCLAF_Base) },
        { "unit menu",
          [&] {
              unit.mouseDown (mouseAt (unit, { 3.0f, 3.0f }, rightButton, { 3.0f, 3.0f }));
          },
          typeid (QoCLAF_PopupMenu) },
        { "lane menu",
          [&] {
              unit.ctrlSeqTarget.mouseDown (mouseAt (unit.ctrlSeqTarget, { 3.0f, 3.0f }, rightButton, { 3.0f, 3.0f }));
          },
          typeid (QoCLAF_Base) },
        { "add menu", [&] { rig.content().getAddComp (0)->OpenPopupMenu(); }, typeid (QoCLAF_PopupMenu2) },
    };
    for (const auto& c : cases)
    {
        c.open();
        const auto* look = openMenuLook (*rig.editor);
        ASSERT_NE (look, nullptr) << c.menu;
        EXPECT_STREQ (typeid (*look).name(), c.look.name()) << c.menu;
        juce::PopupMenu::dismissAllActiveMenus();
        pump (30);
    }
}

TEST (ModRackUnitPanel, handlesInsideUnitPanelsCountAsThisEditor)
{
    RackRig rig;
    rig.load ("MOD:10");
    auto& handle = rig.content().getUnitPanel (0)->dragHandle;
    auto& knob = rig.mainPanel().filterPanel.mixKnob;
    // A drag from a unit's handle counts as coming from the same editor as the filter's mix knob,
    // while a lone component does not.
    EXPECT_TRUE (QoDragDescription::isFromSameEditor (dragFrom (&handle, "LFO1"), knob));
    juce::Component elsewhere;
    EXPECT_FALSE (QoDragDescription::isFromSameEditor (dragFrom (&elsewhere, "LFO1"), knob));
}

TEST (ModRack, viewPositionIsKeptAndNewUnitsScrollIntoView)
{
    RackRig rig;
    rig.load ("MOD:10 20 30 40 50 60 70 80 90 100");
    auto& viewport = rig.rack().getViewport();
    const auto contentWidth = rig.content().getWidth();
    ASSERT_GT (contentWidth, viewport.getWidth());

    // Unit 11 is appended at the end, and the viewport scrolls far enough that its right edge is
    // visible.
    rig.content().addModule (11, -1, true);
    const auto* added = rig.content().findPanel (11);
    const auto visibleRight = viewport.getViewPositionX() + viewport.getWidth();
    EXPECT_GE (visibleRight, added->getRight()) << "the new unit at the end is in view";

    // A stored factor is restored by the next layout, and a reopened editor shows it too.
    rig.modTree().setProperty ("viewposfactorx", 0.25, nullptr);
    rig.rack().resized();
    // The factor is a fraction of the content width, and the next layout scrolls to 0.25 of it.
    const auto expected = (int) (rig.content().getWidth() * 0.25);
    EXPECT_EQ (viewport.getViewPositionX(), expected);
    rig.close();
    rig.open();
    ASSERT_TRUE (rig.awaitModRack());
    // After reopening, the same position comes back from the stored factor a moment later, and the
    // factor itself stays unchanged.
    EXPECT_TRUE (pumpUntil ([&] { return rig.rack().getViewport().getViewPositionX() == expected; }));
    EXPECT_EQ ((double) rig.modTree()["viewposfactorx"], 0.25) << "opening wrote no other position";
}
