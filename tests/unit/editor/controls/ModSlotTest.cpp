/*
 * Checks the modulation slot FxModKnob inside a QoModulatableKnob: drops, assign-menu results, the
 * stored source and the label and colours that follow it, polarity, blinking and clearing when a
 * unit goes away. The fixture binds the slots under "M_A0_a" in a tree and places the knob and a
 * "RND1" drag handle in a FakeEditorHost. Host state is changed through the fake host's sets and
 * Values, which the slot listens to. Because the slot hears these changes asynchronously, most
 * checks pump messages before they read back labels, colours or dial properties.
 */
#include "EditorHostFixture.h"
#include "foundation/QoVantor_ColorTheme.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/DdItem.h"
#include "widgets/controls/QoModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
// A knob with two slots bound to a unit tree, inside a stand-in editor, next to
// a drag handle.
struct Slot : ::testing::Test
{
    Slot()
    {
        attacher.paramUndoManager = &undo;
        host.addAndMakeVisible (knob);
        host.addAndMakeVisible (handle);
        knob.setBounds (0, 0, 60, 80);
        knob.prepareParams (tree, attacher, "M_A0_a", 0.5f, { 0.0, 1.0 }, {});
        // Registers slot 0 with the host's Values before any test changes them.
        slot().setListenerIfNotYet();
    }

    FxModKnob& slot() { return knob.modKnobs[0]; }
    juce::String label() { return slot().getDial().getProperties()["modsrc"].toString(); }
    juce::Colour track() { return slot().getDial().findColour (juce::Slider::trackColourId); }
    juce::Colour ring()
    {
        // Pink is the fallback, so an unset ring colour cannot pass for a theme colour.
        return QoLookProps::readColour (knob.knob, QoPropKey::modTrackColor (1), juce::Colours::pink);
    }
    // Reads -1 when the dial has no indicator property yet.
    int indicator() { return (int) slot().getDial().getProperties().getWithDefault ("indicator", -1); }
    void drop (const juce::String& description, juce::Component* from)
    {
        // Does what the drag container would do: itemDropped runs only when the slot accepts the
        // source.
        const auto details = dragFrom (from, description);
        if (slot().isInterestedInDragSource (details))
            slot().itemDropped (details);
    }

    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree tree { "unit" };
    FakeEditorHost host;
    QoModulatableKnob knob { 2 };
    DdItem handle { "RND1", juce::Colours::grey, juce::Colours::black };
};
} // namespace

TEST_F (Slot, bindingCreatesTheFiveProperties)
{
    // Binding creates a0 to a4 and nothing beyond them.
    for (const char* id : { "M_A0_a0", "M_A0_a1", "M_A0_a2", "M_A0_a3", "M_A0_a4" })
        EXPECT_TRUE (tree.hasProperty (id)) << id;
    EXPECT_FALSE (tree.hasProperty ("M_A0_a5"));
    EXPECT_EQ (label(), "-");
}

TEST_F (Slot, droppingASourceHandleAssignsIt)
{
    drop ("RND1", &handle);
    // The stored value is the mod id plus one, with 0 meaning no source, so RND1 is stored as 9.
    EXPECT_EQ ((int) tree["M_A0_a1"], 9);
    EXPECT_EQ (label(), "1");
    EXPECT_EQ (track(), theme->rndColor);
    EXPECT_EQ (ring(), theme->rndColor) << "the knob draws its first ring in the source colour";

    const juce::String refused[] = { "LFO9", "lfo1", "XY0", "8_panel", "snapshot" };
    for (const auto& description : refused)
    {
        drop (description, &handle);
        EXPECT_EQ ((int) tree["M_A0_a1"], 9) << description.toStdString();
    }

    // XY8 has index 23 and is stored as 24.
    drop ("XY8", &handle);
    EXPECT_EQ ((int) tree["M_A0_a1"], 24);
    EXPECT_EQ (label(), "Y4");
    EXPECT_EQ (track(), theme->xyColor.darker (0.1f));
}

TEST_F (Slot, dropsFromAnotherEditorOrOnADisabledSlotChangeNothing)
{
    FakeEditorHost otherInstance;
    DdItem foreignHandle { "LFO1", juce::Colours::grey, juce::Colours::black };
    otherInstance.addAndMakeVisible (foreignHandle);
    // The foreign handle sits under another host, so the drop is refused and a1 stays 0.
    drop ("LFO1", &foreignHandle);
    EXPECT_EQ ((int) tree["M_A0_a1"], 0);

    knob.setEnabled (false);
    EXPECT_FALSE (slot().isEnabled());
    drop ("LFO1", &handle);
    EXPECT_EQ ((int) tree["M_A0_a1"], 0);
    knob.setEnabled (true);
    // Enabling the knob again also re-enables its second slot.
    EXPECT_TRUE (knob.modKnobs[1].isEnabled());
    drop ("LFO1", &handle);
    EXPECT_EQ ((int) tree["M_A0_a1"], 1);
}

TEST_F (Slot, dragPassingOverDarkensTheDialAndRestoresIt)
{
    slot().setBgColor (juce::Colour (0xff445566));
    const auto details = dragFrom (&handle, "RND1");
    slot().itemDragEnter (details);
    // While a drag is over the slot, the dial background is 0xff202020; on exit it returns to the
    // colour given to setBgColor.
    EXPECT_EQ (slot().getDial().findColour (juce::Slider::backgroundColourId), juce::Colour (0xff202020));
    slot().itemDragExit (details);
    EXPECT_EQ (slot().getDial().findColour (juce::Slider::backgroundColourId), juce::Colour (0xff445566));
}

TEST_F (Slot, assignMenuChoicesSetOrClearTheSource)
{
    slot().setValue (0.4f);
    // A menu result maps to a stored source one lower: 3 stores 2, 1 (the host's "Clear" item)
    // stores 0, and 0 means the menu was dismissed.
    slot().applyAssignMenuResult (3);
    // The slot shows its source once the change reaches it.
    ASSERT_TRUE (pumpUntil ([this] { return label() == "2"; }));
    EXPECT_EQ ((int) tree["M_A0_a1"], 2);
    EXPECT_EQ (label(), "2");
    EXPECT_EQ (track(), theme->lfoColor);

    slot().applyAssignMenuResult (0);
    EXPECT_EQ ((int) tree["M_A0_a1"], 2) << "dismissed";

    slot().applyAssignMenuResult (1);
    ASSERT_TRUE (pumpUntil ([this] { return label() == "-"; }));
    EXPECT_EQ ((int) tree["M_A0_a1"], 0);
    EXPECT_EQ (label(), "-");
    EXPECT_EQ ((double) tree["M_A0_a2"], 0.0) << "an unassigned slot has no amount";
}

TEST_F (Slot, sourcesReadFromStateAreClampedBeforeTheyIndexAnything)
{
    struct Case
    {
        double stored;
        const char* label;
    };
    // 56 is the highest stored value that still gets a label. Values from 57 up give an empty
    // label, while -5 reads as no source ("-").
    const Case cases[] = { { 56, "4" }, { 57, "" }, { 63, "" }, { 1000, "" }, { -5, "-" }, { 17, "X1" } };
    for (const auto& c : cases)
    {
        tree.setProperty ("M_A0_a1", c.stored, nullptr);
        pumpMessages();
        slot().updateModTargetDisp();
        EXPECT_EQ (label(), c.label) << c.stored;
    }
}

TEST_F (Slot, loadingSourceZeroWithAnAmountClearsTheAmount)
{
    // a1 is still 0 from binding, so this is an amount with no source.
    tree.setProperty ("M_A0_a2", 0.7, nullptr);
    // The dial holds the loaded amount only once the change reached it; until then it
    // would take a reset to 0 for no change.
    ASSERT_TRUE (awaitPostedMessages());
    slot().updateModTargetDisp();
    EXPECT_EQ ((double) tree["M_A0_a2"], 0.0);
    EXPECT_EQ ((double) knob.knob.getProperties()["Mod1"], 0.0);
}

TEST_F (Slot, polarityOfTheSourceReachesDialAndKnob)
{
    // Mod id 0 is bipolar, so stored source 1 sets polindex 1 on the dial and polindex1 on the
    // knob.
    host.bipolar.insert (0);
    slot().setSrcVal (1);
    EXPECT_EQ ((int) slot().getDial().getProperties()["polindex"], 1);
    EXPECT_EQ ((int) knob.knob.getProperties()["polindex1"], 1);
    host.bipolar.clear();
    // Any change to this Value makes the slot read the host's polarity again.
    host.polarityChanged = 1;
    EXPECT_TRUE (pumpUntil ([this] { return (int) knob.knob.getProperties()["polindex1"] == 0; }));
}

TEST_F (Slot, hoveringTheSourcesHandleBlinksTheSlot)
{
    // Stored source 9 is mod id 8, the one the host indicates.
    slot().setSrcVal (9);
    host.indicatedSource = "8";
    // The 10 ms start fires late on a loaded machine; once it has, the slot blinks at 350 ms.
    ASSERT_TRUE (pumpUntil ([this] { return slot().getTimerInterval (FxModKnob::blinkTimer) == 350; }));
    EXPECT_EQ (indicator(), 1) << "lit when the indication starts";
    EXPECT_TRUE (slot().isTimerRunning (FxModKnob::blinkTimer));

    host.indicatedSource = "-1";
    ASSERT_TRUE (pumpUntil ([this] { return ! slot().isTimerRunning (FxModKnob::blinkTimer); })) << "the blinking stops";
    EXPECT_EQ (indicator(), 0);

    host.indicatedSource = "3"; // another source: stays dark
    pumpMessages (40);
    EXPECT_EQ (indicator(), 0);
}

TEST_F (Slot, removingTheSourcesUnitClearsTheSlotUndoably)
{
    slot().setSrcVal (13); // ENV1, ModId 12
    slot().setValue (0.6f);
    undo.beginNewTransaction();
    // Marking mod id 12 inactive and changing activeUnitsChanged makes the slot clear its source
    // and amount.
    host.inactive.insert (12);
    host.activeUnitsChanged = 1;
    // The source is cleared by one message and its amount by the next: both land in the step.
    ASSERT_TRUE (pumpUntil ([this] { return (int) tree["M_A0_a1"] == 0 && (double) tree["M_A0_a2"] == 0.0; }));
    EXPECT_EQ ((int) tree["M_A0_a1"], 0);
    EXPECT_EQ ((double) tree["M_A0_a2"], 0.0);
    undo.undo();
    // A single undo brings back source 13.
    EXPECT_EQ ((int) tree["M_A0_a1"], 13);
}

TEST_F (Slot, amountSnapsToTheMiddleOnlyInsideItsWindow)
{
    // A value 0.004 from 0.5 snaps to 0.5; one 0.005 away is kept, and -0.5 is never touched.
    const std::pair<double, double> cases[] = {
        { 0.496, 0.5 }, { 0.504, 0.5 }, { 0.505, 0.505 }, { 0.495, 0.495 }, { -0.5, -0.5 }
    };
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ (slot().getDial().snapValue (in, juce::Slider::notDragging), out) << in;
}
