/*
 * Exercises button-row selectors (chorus wave, clock type, LFO waveform, reverb modulation, step
 * shape, trigger pattern and vowel). It checks their texts, joined edges and layout, then how the
 * bound selectors mirror a stored value, write clicks and report changes. The bound selectors use
 * prepareParams to attach to a value tree through a QoParamAttacher that carries an undo manager.
 * They follow tree changes after a delay, so most checks pump messages until the lit buttons
 * match. lit() and edgesOf() turn button state into short strings that the tables compare.
 */
#include "EditorHostFixture.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/ChorusWaveButton.h"
#include "widgets/controls/ClockTypeButton2.h"
#include "widgets/controls/LFO_WaveformButton.h"
#include "widgets/controls/ModVerbModButton.h"
#include "widgets/controls/StepShapeButton.h"
#include "widgets/controls/TrigSeqPatternButton.h"
#include "widgets/controls/VowelModeButton.h"

#include <gtest/gtest.h>

namespace
{
// The buttons are a selector's first children, in index order.
juce::TextButton& buttonOf (juce::Component& selector, int i) { return *dynamic_cast<juce::TextButton*> (selector.getChildComponent (i)); }

// Adds a letter for each connected side, in L, R, T, B order, so a free-standing button gives ""
// and a middle button of a row gives "LR".
juce::String edgesOf (juce::Button& b)
{
    return juce::String (b.isConnectedOnLeft() ? "L" : "") + (b.isConnectedOnRight() ? "R" : "") + (b.isConnectedOnTop() ? "T" : "")
        + (b.isConnectedOnBottom() ? "B" : "");
}

// The lit buttons' indices, joined: "" when none, "2" for one.
template <typename Selector>
juce::String lit (Selector& s)
{
    // Collects the index of every toggled button, so more than one lit button would show as "1,2".
    juce::StringArray on;
    for (int i = 0; i < s.getNumButtons(); ++i)
        if (s.getButton (i).getToggleState())
            on.add (juce::String (i));
    return on.joinIntoString (",");
}

// Shares one tree and attacher across the bound tests, with undo set so that clicks can be undone.
struct Bound : ::testing::Test
{
    Bound() { attacher.paramUndoManager = &undo; }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree tree { "unit" };
};
} // namespace

TEST (ModeSelectors, textsJoinedEdgesAndLayout)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::Component>()> make;
        juce::Rectangle<int> size;
        juce::StringArray texts, edges;
        // Only the listed indices have their bounds checked.
        std::map<int, juce::Rectangle<int>> bounds;
        const char* tooltip0;
    };
    // Each row of a multi-row selector joins on its inner edge, as the patterns show: buttons 0 to
    // 5 join below and buttons 6 to 11 join above.
    const Case cases[] = {
        { "chorus row",
          [] { return std::make_unique<ChorusWaveButton> (false); },
          { 100, 20 },
          { "Sin", "Tri" },
          { "R", "L" },
          { { 0, { 2, 1, 48, 18 } }, { 1, { 50, 1, 48, 18 } } },
          "Selects the waveform of the modulation signal" },
        { "chorus column",
          [] { return std::make_unique<ChorusWaveButton> (true); },
          { 20, 100 },
          { "Sin", "Tri" },
          { "B", "T" },
          { { 1, { 1, 50, 18, 48 } } },
          "Selects the waveform of the modulation signal" },
        { "clock 2",
          [] { return std::make_unique<ClockTypeButton2> (false); },
          { 100, 20 },
          { "N", "T", "D" },
          { "R", "LR", "L" },
          { { 2, { 65, 1, 31, 18 } } },
          "The clock becomes normal notes" },
        { "step shape",
          [] { return std::make_unique<StepShapeButton>(); },
          { 60, 100 },
          { "0", "1", "2", "3", "4", "5", "6" },
          { "B", "RTB", "RTB", "RT", "LTB", "LTB", "LT" },
          { { 0, { 1, 4, 58, 23 } }, { 1, { 1, 27, 29, 23 } }, { 4, { 30, 27, 29, 23 } }, { 6, { 30, 73, 29, 23 } } },
          "Flat shape" },
        { "patterns",
          [] { return std::make_unique<TrigSeqPatternButton>(); },
          { 200, 40 },
          { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L" },
          { "RB", "LRB", "LRB", "LRB", "LRB", "LB", "RT", "LRT", "LRT", "LRT", "LRT", "LT" },
          { { 0, { 7, 1, 31, 19 } }, { 5, { 162, 1, 31, 19 } }, { 6, { 7, 20, 31, 19 } }, { 11, { 162, 20, 31, 19 } } },
          "Changes the pattern snapshots" },
        { "lfo rows",
          [] { return std::make_unique<LFO_WaveformButton> (false); },
          { 200, 40 },
          { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" },
          { "RB", "LRB", "LRB", "LB", "RT", "LRT", "LRT", "LT" },
          { { 0, { 4, 1, 48, 19 } }, { 7, { 148, 20, 48, 19 } } },
          "Selects the waveform" },
        { "lfo columns",
          [] { return std::make_unique<LFO_WaveformButton> (true); },
          { 40, 200 },
          { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" },
          { "RB", "RTB", "RTB", "RT", "LB", "LTB", "LTB", "LT" },
          { { 0, { 1, 4, 19, 48 } }, { 7, { 20, 148, 19, 48 } } },
          "Selects the waveform" },
        { "reverb modulation",
          [] { return std::make_unique<ModVerbModButton>(); },
          { 100, 20 },
          { "Input", "Tail" },
          { "", "" },
          { { 0, { 3, 1, 47, 18 } }, { 1, { 50, 1, 47, 18 } } },
          "Modulation effect will be applied into input or tail signal" },
        { "vowel",
          [] { return std::make_unique<VowelModeButton>(); },
          { 100, 20 },
          { "Men", "Women", "Children" },
          { "R", "LR", "L" },
          { { 0, { 3, 1, 31, 18 } }, { 2, { 65, 1, 31, 18 } } },
          "Selects the vowel character" },
    };

    for (const auto& c : cases)
    {
        auto selector = c.make();
        selector->setBounds (c.size);
        for (int i = 0; i < c.texts.size(); ++i)
        {
            auto& b = buttonOf (*selector, i);
            EXPECT_EQ (b.getButtonText(), c.texts[i]) << c.name << " " << i;
            EXPECT_EQ (edgesOf (b), c.edges[i]) << c.name << " " << i;
            // Every selector puts its buttons in radio group 1000 and stores each button's index
            // in the "index" property.
            EXPECT_EQ (b.getRadioGroupId(), 1000) << c.name;
            EXPECT_EQ ((int) b.getProperties()["index"], i) << c.name;
        }
        EXPECT_EQ (buttonOf (*selector, 0).getTooltip(), c.tooltip0) << c.name;
        for (const auto& [i, expected] : c.bounds)
            EXPECT_EQ (buttonOf (*selector, i).getBounds(), expected) << c.name << " " << i;
    }
}

TEST_F (Bound, storedValuesBeyondTheButtonsLightTheLastAndNeverReachTheEditor)
{
    struct Case
    {
        juce::var stored;
        int lit, shapeHeard;
        juce::var settled;
    };
    // The range runs one past the seven buttons, so a stored 7 stays and lights the
    // last; values outside the range are pulled into it by the bound slider.
    const Case cases[] = {
        { 7, 6, 6, 7 },
        { 1.0e12, 6, 6, 7 },
        { -3, 0, 0, 0 },
        { "junk", 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // Written before binding, so the first lit state comes from the stored value.
        tree.setProperty ("s3", c.stored, nullptr);
        StepShapeButton selector;
        std::vector<std::pair<int, int>> heard;
        selector.onStepShapeChanged = [&] (int step, int shape) { heard.emplace_back (step, shape); };
        selector.prepareParams (tree, attacher, "s3", 3);
        // At binding the stored value lights its button at once, without pumping messages.
        EXPECT_EQ (lit (selector), juce::String (c.lit)) << "at binding " << c.stored.toString();

        // Lets the updates started by binding run out before the test changes the value.
        pumpMessages (250);
        tree.setProperty ("s3", 2, nullptr);
        // The buttons follow a change 100 ms later, the editor hears of it 150 ms later.
        EXPECT_TRUE (pumpUntil ([&] { return lit (selector) == "2" && ! heard.empty() && heard.back() == std::make_pair (3, 2); }))
            << c.stored.toString();
        EXPECT_EQ (lit (selector), "2");
        heard.clear();
        // Writing the test value again after 2 makes the selector move and report once more.
        tree.setProperty ("s3", c.stored, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return lit (selector) == juce::String (c.lit) && ! heard.empty(); })) << c.stored.toString();
        EXPECT_EQ (lit (selector), juce::String (c.lit)) << c.stored.toString();
        ASSERT_FALSE (heard.empty()) << c.stored.toString();
        EXPECT_EQ (heard.back(), std::make_pair (3, c.shapeHeard)) << c.stored.toString();
        // Shows what the bound slider wrote back: 1e12 becomes 7, while -3 and "junk" become 0.
        EXPECT_EQ ((double) tree["s3"], (double) c.settled) << c.stored.toString();
    }
}

TEST_F (Bound, chorusWaveLightsTriangleForAStoredTwo)
{
    // A stored 2 lies past the two buttons, so Tri (the last) lights while getCurrentIndex reports
    // 2.
    tree.setProperty ("i0", 2, nullptr);
    ChorusWaveButton selector (false);
    selector.prepareParams (tree, attacher, "i0", 1.0f);
    EXPECT_EQ (lit (selector), "1");

    tree.setProperty ("i0", 0, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return lit (selector) == "0"; }));
    tree.setProperty ("i0", 2, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return selector.getCurrentIndex() == 2; }));
    EXPECT_EQ (lit (selector), "1");
    EXPECT_EQ (selector.getCurrentIndex(), 2);

    // From a stored 2 a click on the lit triangle still writes its own index.
    selector.getButton (1).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) tree["i0"] == 1; })) << "the click arrives";
    EXPECT_EQ ((int) tree["i0"], 1);

    juce::ValueTree fresh ("unit");
    ChorusWaveButton flanger (false);
    // 1.0f is the value written when "i0" is missing.
    flanger.prepareParams (fresh, attacher, "i0", 1.0f);
    EXPECT_EQ ((int) fresh["i0"], 1) << "a missing property takes the owner's default";
    // setBbpFlag relabels the two buttons as Down and Up.
    flanger.setBbpFlag();
    EXPECT_EQ (flanger.getButton (0).getButtonText(), "Down");
    EXPECT_EQ (flanger.getButton (1).getButtonText(), "Up");
}

TEST_F (Bound, stepShapeClickTellsTheEditorAtOnceAndAfterTheValueSettles)
{
    StepShapeButton selector;
    std::vector<std::pair<int, int>> heard;
    selector.onStepShapeChanged = [&] (int step, int shape) { heard.emplace_back (step, shape); };
    // 15 is the step number that comes with every shape report.
    selector.prepareParams (tree, attacher, "t5", 15);
    EXPECT_EQ ((int) tree["t5"], 0);

    undo.beginNewTransaction();
    // Clicking shape 5 produces two reports: one with the write, and one after the value has
    // settled.
    selector.getButton (5).triggerClick();
    // The click's own report comes with its write, before the value settles.
    ASSERT_TRUE (pumpUntil ([&] { return ! heard.empty(); })) << "the click arrives";
    ASSERT_EQ (heard.size(), 1u);
    EXPECT_EQ (heard[0], std::make_pair (15, 5));
    EXPECT_EQ ((int) tree["t5"], 5);
    EXPECT_TRUE (pumpUntil ([&] { return heard.size() >= 2; })) << "the settled value is told again";
    EXPECT_EQ (heard.size(), 2u);
    // One undo returns the stored shape to the 0 written at binding.
    undo.undo();
    EXPECT_EQ ((int) tree["t5"], 0);
}

TEST (ModeSelectors, clockType2PostsToItsParentAfterEveryMirror)
{
    struct Parent : juce::Component
    {
        void handleCommandMessage (int id) override { commands.add (id); }
        juce::Array<int> commands;
    } parent;
    juce::UndoManager undo;
    QoParamAttacher attacher;
    attacher.paramUndoManager = &undo;
    juce::ValueTree tree ("unit");
    ClockTypeButton2 selector (false);
    parent.addAndMakeVisible (selector);
    // On an empty tree, 2 becomes the stored value, and it lights button 2 at once.
    selector.prepareParams (tree, attacher, "i0", 2);
    EXPECT_EQ ((int) tree["i0"], 2);
    EXPECT_EQ (lit (selector), "2");

    tree.setProperty ("i0", 1, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return lit (selector) == "1"; }));
    // 1.2 truncates to the button already lit, yet the parent still gets a second command.
    tree.setProperty ("i0", 1.2, nullptr); // the same button
    EXPECT_TRUE (pumpUntil ([&] { return parent.commands.size() >= 2; }));
    EXPECT_EQ (parent.commands, juce::Array<int> ({ 1000, 1000 }));
}

TEST_F (Bound, asyncSelectorsFollowTheValueOncePerBurst)
{
    LFO_WaveformButton selector (true);
    int redraws = 0;
    // Counts the updates the selector makes after mirroring a value.
    selector.onIndexChanged = [&] { ++redraws; };
    tree.setProperty ("g0", 3, nullptr);
    selector.prepareParams (tree, attacher, "g0");
    EXPECT_EQ (lit (selector), "3");
    EXPECT_EQ (selector.valueSlider.getName(), "Waveform");

    // setWaveform writes the tree at once, while the lit button follows later.
    selector.setWaveform (7);
    EXPECT_EQ ((int) tree["g0"], 7);
    ASSERT_TRUE (pumpUntil ([&] { return lit (selector) == "7"; }));
    EXPECT_EQ (lit (selector), "7");
    EXPECT_EQ (selector.getCurWaveformIndex(), 7);
    EXPECT_EQ (redraws, 1);

    struct Case
    {
        juce::var stored;
        const char* lit;
        int index;
    };
    // Out-of-range stored values are pulled into the slider's 0 to 7 range: 12 lights 7 and -5
    // lights 0.
    const Case cases[] = {
        { 2, "2", 2 },
        { 12, "7", 7 }, // a damaged state, pulled into the slider's range
        { -5, "0", 0 },
    };
    for (const auto& c : cases)
    {
        tree.setProperty ("g0", c.stored, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return lit (selector) == c.lit; })) << c.stored.toString();
        EXPECT_EQ (lit (selector), c.lit) << c.stored.toString();
        EXPECT_EQ (selector.getCurWaveformIndex(), c.index) << c.stored.toString();
    }
    tree.setProperty ("g0", 3, nullptr);
    // Mirrored before the burst below, which then costs an update of its own.
    ASSERT_TRUE (pumpUntil ([&] { return lit (selector) == "3"; }));
    EXPECT_EQ ((int) tree["g0"], 3) << "the mirror writes nothing back";

    // A burst of changes costs one update.
    redraws = 0;
    // Four writes made before the loop runs result in a single update.
    for (int v : { 1, 2, 3, 4 })
        tree.setProperty ("g0", v, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return lit (selector) == "4"; }));
    EXPECT_EQ (redraws, 1);
    EXPECT_EQ (lit (selector), "4");
}

TEST_F (Bound, asyncSelectorClickWritesTheFirstLitButtonUndoably)
{
    VowelModeButton selector;
    selector.prepareParams (tree, attacher, "h0");
    undo.beginNewTransaction();
    // The click writes 2 undoably, and undo brings back the 0 that binding stored.
    selector.getButton (2).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) tree["h0"] == 2; })) << "the click arrives";
    EXPECT_EQ ((int) tree["h0"], 2);
    EXPECT_EQ (selector.getCurWaveformIndex(), 2);
    undo.undo();
    EXPECT_EQ ((int) tree["h0"], 0);
    EXPECT_TRUE (pumpUntil ([&] { return lit (selector) == "0"; }));
    EXPECT_EQ (lit (selector), "0");

    ModVerbModButton reverb;
    reverb.prepareParams (tree, attacher, "m0");
    // Texts and tooltips can be replaced after binding, and a click still writes the button's own
    // index.
    reverb.setButtonText ("Post", "Pre");
    reverb.setToolTip ("why", "why");
    reverb.getButton (1).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) tree["m0"] == 1; })) << "the click arrives";
    EXPECT_EQ ((int) tree["m0"], 1);
    EXPECT_EQ (reverb.getButton (1).getButtonText(), "Pre");
    EXPECT_EQ (reverb.getButton (0).getTooltip(), "why");
}
