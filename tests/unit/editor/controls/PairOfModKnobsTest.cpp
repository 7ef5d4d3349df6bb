/*
 * Checks a pair of modulation slots: how their two bounds follow the strip's size, which slot
 * properties prepareParams creates under a prefix, and that setting one slot's amount writes only
 * its own property. It also checks that a dropped source handle stores its number and that
 * initialize() zeroes all four slot properties. The second test adds the pair and a handle to a
 * host before binding, then counts tree writes through a listener.
 */
#include "EditorHostFixture.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/DdItem.h"
#include "widgets/controls/PairOfModKnobs.h"

#include <gtest/gtest.h>

TEST (PairOfModKnobs, slotsStackCentredAndOverflowAWideStrip)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> first, second;
    };
    // Each case gives the strip size, then the expected bounds of slot 0 and slot 1. At 20 x 60
    // two 18-pixel squares sit one above the other. At 40 x 30 the squares take the width, 38, so
    // the first starts above the top at y = -15. At 1 x 1 both are empty rectangles at (1, 1).
    const Case cases[] = {
        { 20, 60, { 1, 8, 18, 18 }, { 1, 33, 18, 18 } },
        { 40, 30, { 1, -15, 38, 38 }, { 1, 8, 38, 38 } }, // wider than half its height
        { 1, 1, { 1, 1, 0, 0 }, { 1, 1, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        PairOfModKnobs pair;
        pair.setSize (c.w, c.h);
        EXPECT_EQ (pair.getSlot (0).getBounds(), c.first) << c.w << "x" << c.h;
        EXPECT_EQ (pair.getSlot (1).getBounds(), c.second) << c.w << "x" << c.h;
    }
}

TEST (PairOfModKnobs, bindsTheControlsSlotPropertiesAndAnAmountWritesOnlyItself)
{
    juce::UndoManager undo;
    QoParamAttacher attacher;
    attacher.paramUndoManager = &undo;
    juce::ValueTree tree ("unit");
    tree.setProperty ("F_C3_h0", 0.4, nullptr); // the control the pair serves

    FakeEditorHost host;
    PairOfModKnobs pair;
    DdItem handle { "LFO3", juce::Colours::grey, juce::Colours::black };
    host.addAndMakeVisible (pair);
    host.addAndMakeVisible (handle);
    pair.setBounds (0, 0, 20, 60);
    // Binding under F_C3_h creates h1 to h4. The served control's own h0 already exists and later
    // stays at 0.4.
    pair.prepareParams (tree, attacher, "F_C3_h");
    for (const char* id : { "F_C3_h1", "F_C3_h2", "F_C3_h3", "F_C3_h4" })
        EXPECT_TRUE (tree.hasProperty (id)) << id;

    juce::Array<juce::Identifier> written;
    struct Recorder : juce::ValueTree::Listener
    {
        explicit Recorder (juce::Array<juce::Identifier>& w) : list (w) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { list.add (id); }
        juce::Array<juce::Identifier>& list;
    } recorder (written);
    tree.addListener (&recorder);

    // Slot 1's amount lives in h4, so exactly one property change is expected.
    pair.getSlot (1).setValue (-0.5f);
    EXPECT_EQ (written, juce::Array<juce::Identifier> ({ "F_C3_h4" }));
    EXPECT_EQ ((double) tree["F_C3_h0"], 0.4);

    auto& slot = pair.getSlot (0);
    // The listener is set up before the drag checks. Dropping the handle named LFO3 then writes 3
    // into slot 0's source property h1.
    slot.setListenerIfNotYet();
    const auto details = dragFrom (&handle, "LFO3");
    ASSERT_TRUE (slot.isInterestedInDragSource (details));
    slot.itemDropped (details);
    EXPECT_EQ ((int) tree["F_C3_h1"], 3);

    pair.initialize();
    for (const char* id : { "F_C3_h1", "F_C3_h2", "F_C3_h3", "F_C3_h4" })
        EXPECT_EQ ((double) tree[id], 0.0) << id;
    // The recorder was declared after the tree and is destroyed first, so it must leave the tree's
    // listener list before the test ends.
    tree.removeListener (&recorder);
}
