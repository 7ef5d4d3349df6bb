#include "data/ModId.h"
#include "panels/fx/FX_ClipperPnl.h"
#include "panels/fx/FX_MainFilterPanel.h"
#include "panels/fx/FX_PanelRegistry.h"
#include "panels/fx/FX_TablePanel.h"
#include "unit/editor/HostParams.h"
#include "unit/editor/fx/FxRackRig.h"
#include "unit/editor/presets/PresetTestSupport.h"
#include "unit/editor/presets/UnitPresetFromMenu.h"
#include "widgets/controls/QoAsyncSelector.h"
#include "widgets/controls/QoTimedSelector.h"
#include "widgets/controls/SliderGesture.h"
#include "widgets/presets/UnitPresetDocument.h"
#include "widgets/rack/FxAddMenuContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr FxId clipper = 21, biquad = 15, scope = 37;

juce::DragAndDropTarget::SourceDetails dragFrom (juce::Component* source, const juce::String& description) { return { description, source, {} }; }

bool hasCallOutBox (FxRackRig& rig)
{
    for (auto* child : rig.rig.editor->getChildren())
        if (dynamic_cast<juce::CallOutBox*> (child) != nullptr)
            return true;
    return false;
}

FxAddMenuContent* openAddMenu (FxRackRig& rig, int slot)
{
    rig.content().showAddMenu (*rig.content().getAddComp (slot));
    rig.rig.editor->toFront (false);
    FxAddMenuContent* menu = nullptr;
    pumpUntil (
        [&]
        {
            for (auto* child : rig.rig.editor->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                    for (auto* inner : box->getChildren())
                        if ((menu = dynamic_cast<FxAddMenuContent*> (inner)) != nullptr)
                            return true;
            return false;
        });
    return menu;
}

// The kind alone beside the main-filter slot (or the slot alone), once the row has settled.
FX_UnitPanelBase* showAlone (FxRackRig& rig, FxId id)
{
    rig.load (id == 0 ? juce::String ("FX:10") : "FX:10 " + juce::String ((id + 1) * 10));
    return rig.awaitRack() ? rig.panel<FX_UnitPanelBase> (id) : nullptr;
}

// The keys of a unit preset that load into a stepped control (a switch, a choice, a
// whole-number knob, a slot's source), with that control's range and step. The
// main-filter slot has none: its preset loads through the filter's own controls.
std::map<juce::String, juce::NormalisableRange<double>> steppedKeysOf (const FX_UnitPanelBase& unit, const juce::XmlElement& preset)
{
    std::map<juce::String, juce::NormalisableRange<double>> stepped;
    const auto* panel = dynamic_cast<const FX_TablePanel*> (&unit);
    if (panel == nullptr)
        return stepped;
    const auto& description = panel->getDescription();
    std::vector<const UnitControlTable*> tables { &description.controls };
    if (description.section != nullptr)
        tables.push_back (description.section);
    std::vector<juce::String> excluded;
    for (const auto* table : tables)
        table->appendExcluded (excluded);
    for (int i = 0; i < preset.getNumAttributes(); ++i)
    {
        const auto key = preset.getAttributeName (i);
        if (UnitPresetDocument::isAlwaysKept (key) || std::find (excluded.begin(), excluded.end(), key) != excluded.end())
            continue;
        for (const auto* table : tables)
            if (const auto range = table->rangeFor (key, (double) ModIds::numSources); range.has_value() && range->interval > 0.0)
            {
                stepped.emplace (key, *range);
                break;
            }
    }
    return stepped;
}

// The number a switch or a choice shows; none for a control the panel does not hand out
// (a slot's source) and for a slider, which shows its tree's value until it writes a step
// of its own back.
std::optional<double> shownBy (const FX_UnitPanelBase& unit, const juce::String& key)
{
    const auto* panel = dynamic_cast<const FX_TablePanel*> (&unit);
    auto* control = panel != nullptr ? panel->getControl (key) : nullptr;
    if (const auto* selector = dynamic_cast<const QoTimedSelector*> (control))
        return selector->getCurrentIndex();
    if (const auto* selector = dynamic_cast<const QoAsyncSelector*> (control))
        return selector->getCurWaveformIndex();
    if (const auto* button = dynamic_cast<const juce::Button*> (control))
        return button->getToggleState() ? 1.0 : 0.0;
    return std::nullopt;
}

// Every property written in a tree, or in its children, while this lives.
struct PropertyWrites : juce::ValueTree::Listener
{
    explicit PropertyWrites (juce::ValueTree watched) : tree (std::move (watched)) { tree.addListener (this); }
    ~PropertyWrites() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override { names.add (property.toString()); }

    juce::ValueTree tree;
    juce::StringArray names;
};

// Runs the loop until every message posted before the call has been handled and done holds:
// a control answers a change of its property one message later.
template <typename Predicate>
bool settle (Predicate done)
{
    return awaitPostedMessages() && pumpUntil (done);
}
} // namespace

// The row and the engine read one rack-order string alike, and the row writes it back in
// its normal form.
TEST (FxRack, rebuildsFromStoredOrderStrings)
{
    FxRackRig rig;
    struct Case
    {
        juce::var stored;
        const char* written;
        std::vector<FxId> units;
    };
    const Case cases[] {
        { {}, "FX:10", { 0 } },
        { "", "FX:10", { 0 } },
        { "FX:", "FX:10", { 0 } },
        { "FX:161", "FX:10 161", { 0, biquad } },
        { "FX:161 10", "FX:161 10", { biquad, 0 } },
        { "FX:161 160", "FX:10 161", { 0, biquad } }, // a kind's first token wins
        { "FX:10 229", "FX:10 221", { 0, clipper } }, // any digit 1-9 minimises
        { "FX:10\t\t220   161", "FX:10 220 161", { 0, clipper, biquad } },
        { "FX:5 420 abc -10 9 220", "FX:10 220", { 0, clipper } }, // tokens naming no kind
        { "FX:11", "FX:11", { 0 } },
    };
    for (const auto& c : cases)
    {
        rig.load (c.stored);
        const auto context = c.stored.toString();
        EXPECT_EQ (rig.order(), juce::String (c.written)) << context;
        EXPECT_EQ (rig.units(), c.units) << context;
        EXPECT_EQ (rig.engineOrder(), c.units) << context;
    }

    rig.load ("FX:10 221");
    auto* panel = rig.panel<FX_ClipperPnl> (clipper);
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isMinimised());
    EXPECT_EQ ((int) rig.unitTree ("F_E1_").getProperty ("F_E1_z0"), 1);
}

// The layout examples: a row of 1000 x 200 and a rack panel of 1200 x 260.
TEST (FxRack, laysOutTheRowAndThePanel)
{
    FxRackRig rig;
    struct Case
    {
        const char* order;
        std::vector<juce::Rectangle<int>> bounds;
        int needed;
    };
    const Case cases[] {
        // a kind without a panel takes the minimised width, as a minimised clipper does
        { "FX:10 161", { { 6, 6, 8, 188 }, { 20, 6, 120, 188 }, { 146, 6, 8, 188 }, { 160, 6, 26, 188 }, { 192, 6, 8, 188 } }, 215 },
        { "FX:10 221", { { 6, 6, 8, 188 }, { 20, 6, 120, 188 }, { 146, 6, 8, 188 }, { 160, 6, 26, 188 }, { 192, 6, 8, 188 } }, 215 },
        { "FX:10 220", { { 6, 6, 8, 188 }, { 20, 6, 120, 188 }, { 146, 6, 8, 188 }, { 160, 6, 220, 188 }, { 386, 6, 8, 188 } }, 409 },
    };
    for (const auto& c : cases)
    {
        rig.load (c.order);
        EXPECT_EQ (rig.content().calcChildBounds ({ 0, 0, 1000, 200 }), c.needed) << c.order;
        const auto& list = rig.content().getChildBoundsList();
        ASSERT_EQ (list.getNumRectangles(), (int) c.bounds.size()) << c.order;
        for (int i = 0; i < list.getNumRectangles(); ++i)
            EXPECT_EQ (list.getRectangle (i), c.bounds[(size_t) i]) << c.order << " rectangle " << i;
        EXPECT_EQ (rig.content().getSlotWidth(), 8);
    }

    rig.load ("FX:10");
    rig.rack->setBounds (0, 0, 1200, 260);
    EXPECT_EQ (rig.rack->sidePanel.getBounds(), juce::Rectangle<int> (1, 1, 29, 258));
    EXPECT_EQ (rig.rack->getViewportArea(), juce::Rectangle<int> (30, 1, 1169, 258));
    EXPECT_EQ (rig.rack->getViewport().getScrollBarThickness(), 11);
    // A row narrower than the viewport takes its full size and never scrolls.
    EXPECT_EQ (rig.content().getBounds().getWidth(), 1169);
    EXPECT_EQ (rig.content().getBounds().getHeight(), 258);
}

// A stored view position that is no finite number, or lies beyond the row, scrolls to
// the start or the end instead of nowhere.
TEST (FxRack, recallsOnlyASaneViewPosition)
{
    FxRackRig rig;
    rig.load ("FX:10 220");
    rig.rack->setBounds (0, 0, 200, 120);
    const auto maxX = rig.content().getWidth() - rig.rack->getViewport().getViewWidth();
    ASSERT_GT (maxX, 0);
    struct Case
    {
        juce::var factor;
        int viewX;
    };
    const Case cases[] { { "nan", 0 }, { "inf", 0 }, { -3.0, 0 }, { 7.0, maxX }, { 0.0, 0 } };
    for (const auto& c : cases)
    {
        rig.tree().setProperty ("viewposfactorx", c.factor, nullptr);
        rig.rack->resized();
        EXPECT_EQ (rig.rack->getViewport().getViewPositionX(), c.viewX) << c.factor.toString();
    }
}

TEST (FxRack, offersEveryKindNotInTheRow)
{
    FxRackRig rig;
    rig.load ("FX:10 161");
    std::array<bool, FxIds::numUnits> states {};
    rig.content().getModuleActiveStates (states);
    for (FxId id = 0; id < FxIds::numUnits; ++id)
        EXPECT_EQ (states[(size_t) id], id != 0 && id != biquad) << id;
}

// The "+" slot's menu offers the kinds that can be added; choosing one inserts it at the
// slot, closes the menu, and is one undo step.
TEST (FxRack, addsAKindFromTheSlotMenu)
{
    FxRackRig rig;
    rig.load ("FX:10");
    auto* menu = openAddMenu (rig, 0);
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (menu->getButton (clipper).isEnabled());
    EXPECT_TRUE (menu->getButton (scope).isEnabled());
    EXPECT_EQ (menu->getButton (0).getParentComponent(), nullptr);

    menu->getButton (clipper).onClick();
    ASSERT_TRUE (pumpUntil ([&] { return rig.units().size() == 2; }));
    EXPECT_EQ (rig.units(), (std::vector<FxId> { clipper, 0 }));
    EXPECT_EQ (rig.order(), "FX:220 10");
    EXPECT_TRUE (pumpUntil ([&] { return ! hasCallOutBox (rig); }));
    EXPECT_TRUE (rig.unitTree ("F_E1_").isValid());

    rig.undo();
    EXPECT_EQ (rig.order(), "FX:10");
    EXPECT_EQ (rig.units(), (std::vector<FxId> { 0 }));
    EXPECT_FALSE (rig.unitTree ("F_E1_").isValid());
    rig.redo();
    EXPECT_EQ (rig.units(), (std::vector<FxId> { clipper, 0 }));
    EXPECT_NE (rig.panel<FX_ClipperPnl> (clipper), nullptr);
}

// A state load while the add menu is open rebuilds the slots: a click meant for a slot
// that has gone adds nothing.
TEST (FxRack, aStateLoadWhileTheAddMenuIsOpenLeavesItsButtonsInert)
{
    FxRackRig rig;
    rig.load ("FX:10");
    juce::Component::SafePointer<FxAddMenuContent> menu (openAddMenu (rig, 0));
    ASSERT_NE (menu, nullptr);

    rig.load ("FX:220 10");
    rig.load ("FX:10");
    ASSERT_NE (menu, nullptr);
    menu->getButton (clipper).onClick();
    pump (100);
    EXPECT_EQ (rig.units(), (std::vector<FxId> { 0 }));
}

// Deleting from the panel's own menu runs after the menu's call has returned, resets the
// unit, removes its tree, and one undo brings the unit back as it was.
TEST (FxRack, deletesAUnitAfterItsMenuCallReturned)
{
    FxRackRig rig;
    rig.load ("FX:10 220");
    auto* panel = rig.panel<FX_ClipperPnl> (clipper);
    ASSERT_NE (panel, nullptr);
    rig.unitTree ("F_E1_").setProperty ("F_E1_c0", 0.7, nullptr);

    juce::Component::SafePointer<juce::Component> safe (panel);
    panel->panelMenuHandler (QoRackUnitPanelBase::deleteId);
    EXPECT_NE (safe.getComponent(), nullptr); // still alive inside its own call
    ASSERT_TRUE (pumpUntil ([&] { return safe.getComponent() == nullptr; })) << "deleted once the call has returned";
    EXPECT_EQ (safe.getComponent(), nullptr);
    EXPECT_EQ (rig.order(), "FX:10");
    EXPECT_FALSE (rig.unitTree ("F_E1_").isValid());

    rig.undo();
    EXPECT_EQ (rig.order(), "FX:10 220");
    ASSERT_NE (rig.panel<FX_ClipperPnl> (clipper), nullptr);
    EXPECT_DOUBLE_EQ ((double) rig.unitTree ("F_E1_").getProperty ("F_E1_c0"), 0.7);
}

// A restored unit keeps its state: the rack initialises on delete, clear-all and the
// menu's "Initialize", never when it creates a panel.
TEST (FxRack, initialisesOnlyWhenAsked)
{
    FxRackRig rig;
    juce::ValueTree stored ("F_E1_");
    stored.setProperty ("F_E1_c0", 0.3, nullptr);
    stored.setProperty ("F_E1_c1", 4, nullptr);
    rig.tree().appendChild (stored, nullptr);
    rig.load ("FX:10 220");
    EXPECT_DOUBLE_EQ ((double) stored.getProperty ("F_E1_c0"), 0.3);

    rig.panel<FX_ClipperPnl> (clipper)->panelMenuHandler (QoRackUnitPanelBase::initializeId);
    EXPECT_DOUBLE_EQ ((double) stored.getProperty ("F_E1_c0"), 0.0);
    EXPECT_DOUBLE_EQ ((double) stored.getProperty ("F_E1_c1"), 0.0);
}

// Dropping one effect panel on another moves it to the target's place; drops that name a
// kind outside the row, another rack's unit or a malformed description move nothing.
TEST (FxRack, reordersByDropOnlyForEffectPanelsOfTheRow)
{
    FxRackRig rig;
    rig.load ("FX:10 220 161");
    auto* mainFilter = rig.panel<FX_UnitPanelBase> (0);
    auto* clip = rig.panel<FX_UnitPanelBase> (clipper);
    ASSERT_TRUE (mainFilter != nullptr && clip != nullptr);

    rig.rig.mainPanel().modRackPanel.rackContent.addModule (0, 0);
    auto* lfo = rig.rig.mainPanel().modRackPanel.rackContent.findPanel (0);
    ASSERT_NE (lfo, nullptr);

    struct Case
    {
        const char* why;
        FX_UnitPanelBase* target;
        juce::Component* source;
        const char* description;
        bool accepted;
    };
    const Case movingNothing[] {
        { "itself", clip, clip, "21_panel", false },
        { "a kind not in the row", clip, mainFilter, "16_panel", true },
        { "a modulation unit", mainFilter, lfo, "0_panel", false },
        { "no digits", mainFilter, clip, "a_panel", false },
        { "beyond the kinds", mainFilter, clip, "41_panel", false },
        { "text after the suffix", mainFilter, clip, "0_panelx", false },
    };
    for (const auto& c : movingNothing)
    {
        const auto details = dragFrom (c.source, c.description);
        EXPECT_EQ (c.target->canAcceptDragSrc (details), c.accepted) << c.why;
        c.target->itemDropped (details);
        EXPECT_EQ (rig.order(), "FX:10 220 161") << c.why;
    }

    const auto details = dragFrom (clip, "21_panel");
    ASSERT_TRUE (mainFilter->canAcceptDragSrc (details));
    mainFilter->itemDropped (details);
    EXPECT_EQ (rig.order(), "FX:220 10 161");
    rig.undo();
    EXPECT_EQ (rig.order(), "FX:10 220 161");
    EXPECT_EQ (rig.units(), (std::vector<FxId> { 0, clipper, biquad }));
}

// Minimising one unit, all units, or opening them again writes the order and is one undo
// step each; the row follows the undo.
TEST (FxRack, minimisesAsOneUndoStepEach)
{
    FxRackRig rig;
    rig.load ("FX:10 220");
    auto* clip = rig.panel<FX_ClipperPnl> (clipper);
    ASSERT_NE (clip, nullptr);
    const auto openWidth = clip->getWidth();

    clip->minimiseButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return rig.order() == "FX:10 221"; }));
    EXPECT_LT (clip->getWidth(), openWidth);
    // The next edit is a step of its own.
    auto unit = rig.unitTree ("F_E1_");
    const auto drive = unit["F_E1_c0"];
    auto* driveKnob = dynamic_cast<QoModulatableKnob*> (clip->getControl ("c0"));
    ASSERT_NE (driveKnob, nullptr);
    setValueAsGesture (driveKnob->knob, 0.123);
    ASSERT_EQ ((double) unit["F_E1_c0"], 0.123);
    rig.undo();
    EXPECT_EQ (unit["F_E1_c0"], drive);
    EXPECT_EQ (rig.order(), "FX:10 221");

    rig.rack->trigMinMaxUnitPanels (0);
    EXPECT_EQ (rig.order(), "FX:11 221");
    rig.rack->trigMinMaxUnitPanels (1);
    EXPECT_EQ (rig.order(), "FX:10 220");

    rig.undo();
    EXPECT_EQ (rig.order(), "FX:11 221");
    rig.undo();
    EXPECT_EQ (rig.order(), "FX:10 221");
    rig.undo();
    EXPECT_EQ (rig.order(), "FX:10 220");
    // The row follows the restored tree on the message thread and may rebuild its panels:
    // look the panel up again once it has.
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            auto* restored = rig.panel<FX_ClipperPnl> (clipper);
            return restored != nullptr && ! restored->isMinimised() && restored->getWidth() == openWidth;
        }))
        << "the clipper is open again at its width";
}

// "Delete All" leaves the main-filter slot alone, removes every unit tree and is one undo step.
TEST (FxRack, deletesAllAsOneUndoStep)
{
    FxRackRig rig;
    juce::ValueTree biquadTree ("F_D0_");
    biquadTree.setProperty ("F_D0_c0", 0.25, nullptr);
    rig.tree().appendChild (biquadTree, nullptr);
    rig.load ("FX:220 10 161");

    rig.rack->deleteAllUnitsAsOneStep();
    EXPECT_EQ (rig.order(), "FX:10");
    EXPECT_EQ (rig.units(), (std::vector<FxId> { 0 }));
    EXPECT_FALSE (rig.unitTree ("F_E1_").isValid());
    EXPECT_FALSE (rig.unitTree ("F_D0_").isValid());
    EXPECT_TRUE (rig.unitTree ("A0_").isValid());

    rig.undo();
    EXPECT_EQ (rig.order(), "FX:220 10 161");
    EXPECT_EQ (rig.units(), (std::vector<FxId> { clipper, 0, biquad }));
    EXPECT_DOUBLE_EQ ((double) rig.unitTree ("F_D0_").getProperty ("F_D0_c0"), 0.25);
}

// A unit preset holds each of the unit's own numbers under its last two characters (the
// lane, which no load takes, is not among them); loading one never sets
// power, minimise, the lane or a modulation slot, skips what is not a number and matches
// the rest to each control's range and step before any control reads it.
TEST (FxRack, savesAndLoadsUnitPresets)
{
    FxRackRig rig;
    rig.load ("FX:10 220");
    auto* clip = rig.panel<FX_ClipperPnl> (clipper);
    ASSERT_NE (clip, nullptr);

    const auto xml = clip->getXmlStateForSaveingPreset ("Crunch");
    EXPECT_EQ (xml.getTagName(), "Preset");
    EXPECT_EQ (xml.getAttributeName (xml.getNumAttributes() - 1), "presetname");
    EXPECT_EQ (xml.getStringAttribute ("presetname"), "Crunch");
    for (const auto* key : { "a0", "z0", "c0", "c4", "e4", "f0", "g0", "h0" })
        EXPECT_TRUE (xml.hasAttribute (key)) << key;
    EXPECT_FALSE (xml.hasAttribute ("_0"));

    juce::ValueTree preset ("Preset");
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, juce::var>> { { "a0", 0 },
                                                                                               { "z0", 1 },
                                                                                               { "_0", 4 },
                                                                                               { "c1", 5 },
                                                                                               { "c2", 0.5 },
                                                                                               { "c0", 0.7 },
                                                                                               { "h0", 9 },
                                                                                               { "f0", -2 },
                                                                                               { "d0", "nan" },
                                                                                               { "b5", 1 } })
        preset.setProperty (key, value, nullptr);
    clip->loadUnitStateFromVt (preset);

    const auto unit = rig.unitTree ("F_E1_");
    struct Expected
    {
        const char* id;
        double value;
    };
    const Expected expected[] { { "F_E1_a0", 1 },   { "F_E1_z0", 0 }, { "F_E1_0", 0 },  { "F_E1_c1", 0 },  { "F_E1_c2", 0 },
                                { "F_E1_c0", 0.7 }, { "F_E1_h0", 3 }, { "F_E1_f0", 0 }, { "F_E1_d0", 0.5 } };
    for (const auto& e : expected)
        EXPECT_DOUBLE_EQ ((double) unit.getProperty (e.id), e.value) << e.id;
    EXPECT_FALSE (unit.hasProperty ("F_E1_b5"));
    EXPECT_TRUE (pumpUntil ([&] { return clip->getSelector ("h0")->getCurrentIndex() == 3; }));
}

// A unit preset chosen from a unit's menu is one step for every kind of the row: one Undo
// puts the unit back exactly as it was (the main-filter slot's preset sets the filter's
// host parameters) and leaves the edit before the load, and Redo loads it again.
TEST (FxRack, aUnitPresetLoadedFromItsMenuIsOneStep)
{
    TempFolder presets;
    FxRackRig rig;
    auto& processor = rig.rig.processor;
    processor.modPresetFolderPath = presets.root.getFullPathName();
    auto& out = rig.rig.mainPanel().masterPanel.outKnob;
    for (FxId id = 0; id < FxIds::numUnits; ++id)
    {
        SCOPED_TRACE (FX_PanelKind::of (id).title);
        auto* unit = showAlone (rig, id);
        ASSERT_NE (unit, nullptr);
        const auto state = [&]
        {
            // The filter's tree too, but for the 3BP range, which is edited live outside the history.
            auto numbers = UnitPresetFromMenu::numbersOf (processor.filterMainTree, "filter/");
            numbers.erase ("filter/A2_w0");
            numbers.erase ("filter/A2_x0");
            numbers.merge (UnitPresetFromMenu::numbersOf (unit->getUnitTree()));
            return numbers;
        };
        const auto preset = UnitPresetFromMenu::movedFrom (*unit);
        pump (100); // the new unit's controls settle before the edits

        setValueAsGesture (out, 0.1 * (id % 2 + 1)); // the edit before the load
        const auto before = state();
        const auto hostBefore = hostValues (processor);
        UnitPresetFromMenu::choose (*unit, preset, presets.root);
        pump (100); // the unit's controls follow the load
        const auto after = state();
        const auto hostAfter = hostValues (processor);
        ASSERT_TRUE (after != before || hostAfter != hostBefore);

        rig.undo();
        EXPECT_EQ (state(), before);
        EXPECT_EQ (hostValues (processor), hostBefore) << "the edit before the load stays";
        rig.redo();
        pumpUntil ([&] { return state() == after; }); // the controls follow as they did the load
        EXPECT_EQ (state(), after);
        EXPECT_EQ (hostValues (processor), hostAfter);
    }
}

// A unit preset's value between two steps of a switch, a choice or a whole-number knob
// loads as the nearest step, for every kind of the row: the tree holds the value its
// switch or choice shows, no control writes a value of its own back, and loading the same
// preset again records nothing.
TEST (FxRack, aUnitPresetValueBetweenStepsLoadsAsItsControlsNearestStep)
{
    TempFolder presets;
    FxRackRig rig;
    rig.rig.processor.modPresetFolderPath = presets.root.getFullPathName();
    auto& history = rig.rig.processor.undoManager;
    for (FxId id = 0; id < FxIds::numUnits; ++id)
    {
        SCOPED_TRACE (FX_PanelKind::of (id).title);
        auto* unit = showAlone (rig, id);
        ASSERT_NE (unit, nullptr);
        auto tree = unit->getUnitTree();
        const auto& head = unit->getHead();

        // Each stepped value 0.3 of a step away from a step the unit does not hold: a
        // switch that is off at 0.7, one that is on at 0.3.
        auto preset = UnitPresetFromMenu::movedFrom (*unit);
        std::map<juce::String, double> expected;
        for (const auto& [key, range] : steppedKeysOf (*unit, preset))
        {
            const auto step = (double) tree[head + key] <= range.start ? range.start + range.interval : range.start;
            preset.setAttribute (key, step == range.start ? step + 0.3 * range.interval : step - 0.3 * range.interval);
            expected[key] = step;
        }
        const auto numbersMatch = [&]
        {
            for (const auto& [key, step] : expected)
                if (const auto shown = shownBy (*unit, key); shown.has_value() && *shown != (double) tree[head + key])
                    return false;
            return true;
        };

        UnitPresetFromMenu::choose (*unit, preset, presets.root);
        for (const auto& [key, step] : expected)
            EXPECT_EQ ((double) tree[head + key], step) << key;
        PropertyWrites writes (tree);
        EXPECT_TRUE (settle (numbersMatch)) << "every switch and choice shows its tree's value";
        for (const auto& [key, step] : expected)
        {
            const auto shown = shownBy (*unit, key);
            EXPECT_EQ (shown.value_or (step), step) << key;
        }
        EXPECT_TRUE (writes.names.isEmpty()) << "written back: " << writes.names.joinIntoString (" ");

        writes.names.clear();
        const auto steps = history.getUndoDescriptions().size();
        UnitPresetFromMenu::choose (*unit, preset, presets.root);
        EXPECT_TRUE (settle (numbersMatch));
        EXPECT_EQ (history.getUndoDescriptions().size(), steps) << "the same preset again";
        EXPECT_TRUE (writes.names.isEmpty()) << "written: " << writes.names.joinIntoString (" ");
    }
}

// The main-filter slot shows the host parameters "A0_a0" and "A0_e0" and disables its
// type selector while the filter is off, however the parameter changed.
TEST (FxRack, mainFilterSlotFollowsTheHostParameters)
{
    FxRackRig rig;
    auto* slot = rig.panel<FX_MainFilterPanel> (0);
    ASSERT_NE (slot, nullptr);
    ASSERT_TRUE (rig.awaitRack());

    auto* type = rig.rig.processor.valueTreeState.getParameter ("A0_e0");
    type->setValueNotifyingHost (type->convertTo0to1 (2.0f));
    EXPECT_TRUE (pumpUntil ([&] { return slot->typeSelector.getCurrentIndex() == 2; }));

    auto* power = rig.rig.processor.valueTreeState.getParameter ("A0_a0");
    power->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (pumpUntil ([&] { return ! slot->isUnitOn() && ! slot->typeSelector.isEnabled(); }));
    slot->initialize(); // the slot's own keys only: the host parameter keeps its value
    EXPECT_EQ (power->getValue(), 0.0f);
    power->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return slot->typeSelector.isEnabled(); }));

    const auto xml = slot->getXmlStateForSaveingPreset ("Main");
    EXPECT_TRUE (xml.hasAttribute ("A0_e0"));
    EXPECT_NE (xml.getChildByName ("svf"), nullptr);
}

// Power enabling follows the unit's power however it changes (a load, an undo), not only
// a click; a panel gone before its first power pass is left alone.
TEST (FxRack, powerFollowsEveryChange)
{
    FxRackRig rig;
    rig.load ("FX:10 220");
    auto* clip = rig.panel<FX_ClipperPnl> (clipper);
    ASSERT_NE (clip, nullptr);
    ASSERT_TRUE (rig.awaitRack());
    auto* drive = clip->getControl ("c0");
    ASSERT_TRUE (drive->isEnabled());

    rig.unitTree ("F_E1_").setProperty ("F_E1_a0", 0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return ! drive->isEnabled() && ! clip->isCurveShown(); }));
    rig.unitTree ("F_E1_").setProperty ("F_E1_a0", 1, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return drive->isEnabled() && clip->isCurveShown(); }));

    rig.content().deleteModule (clipper, true);
    rig.content().addModule (clipper, 1);
    rig.content().deleteModule (clipper, true);
    pump (FX_UnitPanelBase::powerFollowDelayMs + 50);
    EXPECT_EQ (rig.order(), "FX:10");

    rig.rack->sidePanel.powerButton.setToggleState (false, juce::sendNotificationSync);
    rig.rack->applyRackPower();
    EXPECT_FALSE (rig.panel<FX_UnitPanelBase> (0)->isEnabled());
}

// Opening the rack and rebuilding its row (a load, the follow after an undo) complete
// missing unit trees outside the undo history: only a user's add is a step, so undoing
// past it leaves it for Redo.
TEST (FxRack, onlyAUsersAddIsAnUndoStep)
{
    FxRackRig rig;
    auto& undo = rig.rig.processor.undoManager;
    EXPECT_TRUE (rig.unitTree ("A0_").isValid());
    EXPECT_FALSE (undo.canUndo()) << "opening the rack";

    rig.load ("FX:10 220"); // the clipper's tree is missing
    ASSERT_TRUE (rig.unitTree ("F_E1_").isValid());
    EXPECT_FALSE (undo.canUndo()) << "a rebuild";

    rig.content().addModule (biquad, 2);
    rig.undo();
    rig.undo();
    EXPECT_EQ (rig.units(), (std::vector<FxId> { 0, clipper }));
    rig.redo();
    EXPECT_EQ (rig.units(), (std::vector<FxId> { 0, clipper, biquad }));
}

// "Initialize" from a unit's menu is an undo step of its own in either rack: one Undo
// brings back the edits made before it.
TEST (RackUnitMenu, initializeIsAnUndoStepOfItsOwn)
{
    FxRackRig rig;
    rig.load ("FX:10 220");
    auto& modRow = rig.rig.mainPanel().modRackPanel.rackContent;
    modRow.addModule (0, -1, true);
    auto* clip = rig.panel<FX_ClipperPnl> (clipper);
    auto* lfo = modRow.findPanel (0);
    ASSERT_TRUE (clip != nullptr && lfo != nullptr);

    struct Case
    {
        QoRackUnitPanelBase& panel;
        juce::ValueTree unit;
        juce::Identifier id;
    };
    const Case cases[] { { *clip, clip->getUnitTree(), "F_E1_c0" }, { *lfo, lfo->getUnitTree(), "M_A0_k0" } };
    auto& undo = rig.rig.processor.undoManager;
    for (auto c : cases)
    {
        undo.beginNewTransaction();
        c.unit.setProperty (c.id, 0.25, &undo);
        c.unit.setProperty (c.id, 0.125, &undo);
        c.panel.panelMenuHandler (QoRackUnitPanelBase::initializeId);
        ASSERT_NE ((double) c.unit[c.id], 0.125) << c.id.toString();
        rig.undo();
        EXPECT_DOUBLE_EQ ((double) c.unit[c.id], 0.125) << c.id.toString();
    }
}

// Either rack's power follows its property however it changes (an undo, a redo, a load),
// not only a click, and the unit panels follow with it.
TEST (RackSidePanel, powerFollowsUndoRedoAndLoads)
{
    FxRackRig rig;
    rig.load ("FX:10 220");
    auto& modRack = rig.rig.mainPanel().modRackPanel;
    modRack.rackContent.addModule (0, -1, true);
    pump (ParentRackSidePanel::powerFollowDelayMs + 100);

    struct Case
    {
        const char* rack;
        ParentRackSidePanel& strip;
        juce::ValueTree tree;
        juce::Identifier id;
        std::function<bool()> unitEnabled;
    };
    Case cases[] {
        { "effect", rig.rack->sidePanel, rig.tree(), "F_Z0_a0", [&] { return rig.content().findPanel (clipper)->isEnabled(); } },
        { "modulation", modRack.sidePanel, rig.rig.processor.modMainTree, "M_Z0_a0", [&] { return modRack.rackContent.findPanel (0)->isEnabled(); } },
    };
    for (auto& c : cases)
    {
        const auto shows = [&c] (bool on) { return c.strip.powerButton.getToggleState() == on && c.unitEnabled() == on; };
        rig.rig.processor.undoManager.beginNewTransaction();
        c.strip.powerButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return shows (false); })) << c.rack;
        rig.undo();
        EXPECT_TRUE (pumpUntil ([&] { return shows (true); })) << c.rack << " undo";
        rig.redo();
        EXPECT_TRUE (pumpUntil ([&] { return shows (false); })) << c.rack << " redo";
        c.tree.setProperty (c.id, 1, nullptr); // a load
        EXPECT_TRUE (pumpUntil ([&] { return shows (true); })) << c.rack << " load";
    }
}
