/*
 * Checks the SVF filter tab in a full EditorRig: the layout of its knobs and control column, the
 * offset range selector mirroring A1_h0 without writing back, the defaults that initall and a load
 * write, offset snapping, and the display. For the display it checks how a press or drag sets
 * cutoff and resonance, how the curve's height follows published coefficients, how the handle is
 * kept inside, and how polling follows visibility and power. Some tests publish display data
 * through FilterEngineData with publishCoefs and treat the display's clearing of svfDispChanged as
 * the sign it took them. Other tests get the data from real audio through runAudio.
 */
#include "unit/editor/HostParams.h"
#include "unit/editor/Snapshots.h"
#include <gtest/gtest.h>

#include <cmath>

namespace
{
Filter_SvfPanel& svfPanelOf (EditorRig& rig)
{
    return rig.mainPanel().filterPanel.svfPanel;
}

// The mouse event is at p, with c as both event and originating component, the same time for the
// event and its mouse-down, one click and no drag flag. It is used for both mouseDown and
// mouseDrag.
juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> p)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now,
             1, false };
}

// Replaces the coefficients and raises the flag that the display polls; the display clears the
// flag once it has taken them.
void publishCoefs (FilterEngineData& data, std::vector<float> coefs)
{
    data.svfDispCoefs = std::move (coefs);
    data.svfDispChanged = true;
}
} // namespace

TEST (SvfPanel, layoutAtTheTabSize)
{
    EditorRig rig;
    auto& panel = svfPanelOf (rig);
    ASSERT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 744, 261));
    auto& ctrl = panel.ctrlPanel;
    using K = Filter_SvfPanel::Knob;

    struct Case
    {
        juce::Component* c;
        juce::Rectangle<int> bounds;
        const char* name;
    };
    // The grid and the display share one rectangle, with the display drawn over the grid.
    const Case cases[] = {
        { &panel.grid, { 121, 7, 529, 183 }, "grid" },
        { &panel.display, { 121, 7, 529, 183 }, "display" },
        { &panel.knobs[K::cutoff], { 145, 200, 108, 57 }, "cutoff" },
        { &panel.knobs[K::reso], { 269, 200, 108, 57 }, "reso" },
        { &panel.knobs[K::morph], { 393, 200, 108, 57 }, "morph" },
        { &panel.knobs[K::drive], { 517, 200, 108, 57 }, "drive" },
        { &panel.knobs[K::smooth], { 666, 15, 71, 79 }, "smooth" },
        { &panel.knobs[K::offset], { 666, 110, 71, 79 }, "offset" },
        { &ctrl, { 12, 13, 88, 235 }, "control column" },
        { &ctrl.driveLabel, { 3, 8, 82, 28 }, "drive label" },
        { &ctrl.drivePosButton, { 3, 40, 82, 29 }, "drive position" },
        { &ctrl.rangeLabel, { 3, 78, 82, 28 }, "range label" },
        { &ctrl.rangeButton, { 7, 110, 74, 66 }, "range selector" },
        { &ctrl.rangeButton.getButton (0), { 1, 4, 72, 19 }, "1Oct" },
        { &ctrl.rangeButton.getButton (2), { 1, 42, 72, 19 }, "3Oct" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.bounds) << c.name;
    // The plate is a drawable, so its bounds are checked as a float rectangle.
    EXPECT_EQ (panel.plate.getDrawableBounds(), juce::Rectangle<float> (7, 8, 98, 245));

    // Below the margins every listed component must keep a non-negative size.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (3, 2), juce::Point<int> (40, 10) })
    {
        panel.setSize (size.x, size.y);
        for (const auto& c : cases)
            EXPECT_TRUE (c.c->getWidth() >= 0 && c.c->getHeight() >= 0) << c.name << " at " << size.toString();
    }
}

TEST (SvfPanel, offsetRangeFollowsTheHostWithoutWritingBack)
{
    EditorRig rig;
    auto& selector = svfPanelOf (rig).ctrlPanel.rangeButton;
    auto& param = *rig.processor.valueTreeState.getParameter ("A1_h0");
    pump (250);

    WriteBackCounter counter (param);
    const ShownWhenChangeArrives arrival (selector);
    // 1.0 is the last of three choices, index 2 ("3Oct").
    param.setValueNotifyingHost (1.0f); // "3Oct"
    const int before = counter.writes;
    ASSERT_TRUE (pumpUntil ([&] { return selector.getButton (2).getToggleState(); }));
    EXPECT_EQ (arrival.index(), 0) << "mirrored before the delay";
    EXPECT_EQ (selector.getCurrentIndex(), 2);
    // Longer than any delayed update: the mirrored value must not be written back.
    pump (150);
    EXPECT_EQ (counter.writes, before);

    // Clicking the lit button writes nothing; another one writes its index.
    selector.getButton (2).triggerClick();
    pump (50);
    EXPECT_EQ (counter.writes, before);
    // Index 1 of three writes the normalised value 1 / 2 = 0.5.
    selector.getButton (1).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return rig.hostValue ("A1_h0") == 0.5f; }));
}

TEST (SvfPanel, initallAndEmptyLoadGiveTheDefaults)
{
    EditorRig rig;
    auto& filterPanel = rig.mainPanel().filterPanel;
    auto& tree = rig.processor.filterMainTree;
    // Each head names a host parameter (digit 0) and four tree properties, digits 1 to 4: source
    // and amount for each of two modulation slots.
    const char* heads[] = { "A1_a", "A1_b", "A1_c", "A1_d", "A1_e", "A1_f" };
    // The default of each head's digit-0 host parameter, in the same order as heads.
    const float defaults[] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.3f };

    auto scramble = [&]
    {
        for (auto* head : heads)
        {
            setHost (rig, juce::String (head) + "0", 0.77f);
            // Each slot whole, a source with its amount: a slot clears an amount without a
            // source once it hears the editor, a second after it is built.
            for (const int source : { 1, 3 })
            {
                // Source 3 with amount 0.6, so the slot is complete and stays as set until a reset
                // clears it.
                tree.setProperty (juce::String (head) + juce::String (source), 3, nullptr);
                tree.setProperty (juce::String (head) + juce::String (source + 1), 0.6, nullptr);
            }
        }
        // A1_g0 and A1_h0 at 1.0 differ from their defaults of 0.
        setHost (rig, "A1_g0", 1.0f);
        setHost (rig, "A1_h0", 1.0f);
        // Every control shows its scrambled value, the slots after a message and the range
        // selector after its mirror: one that does not takes a reset as no change.
        ASSERT_TRUE (awaitPostedMessages() && pumpUntil ([&] { return svfPanelOf (rig).ctrlPanel.rangeButton.getCurrentIndex() == 2; }));
    };
    auto expectDefaults = [&] (const char* how)
    {
        for (size_t k = 0; k < std::size (heads); ++k)
        {
            const juce::String head (heads[k]);
            EXPECT_FLOAT_EQ (rig.hostValue (head + "0"), defaults[k]) << how << " " << head;
            for (int digit = 1; digit <= 4; ++digit)
                EXPECT_EQ ((double) tree.getProperty (head + juce::String (digit)), 0.0) << how << " " << head << digit;
        }
        EXPECT_EQ (rig.hostValue ("A1_g0"), 0.0f) << how << ": drive before the filter";
        EXPECT_EQ (rig.hostValue ("A1_h0"), 0.0f) << how << ": 1Oct";
    };

    scramble();
    rig.mainPanel().initall();
    expectDefaults ("initall");

    // A stored filter state without any SVF property loads the same defaults, never 0.
    scramble();
    juce::ValueTree state ("filter");
    state.appendChild (juce::ValueTree ("svf"), nullptr);
    // A svf child without any properties: every value must come from the defaults.
    filterPanel.loadMainFilterStateFromVt (state);
    expectDefaults ("empty load");

    // Stored values load as they are.
    state.getChildWithName ("svf").setProperty ("A1_a0", "0.25", nullptr).setProperty ("A1_h0", "2", nullptr);
    filterPanel.loadMainFilterStateFromVt (state);
    EXPECT_FLOAT_EQ (rig.hostValue ("A1_a0"), 0.25f);
    // Stored "2" for A1_h0 is a choice index; over three choices it becomes the normalised value 2
    // / 2 = 1.0.
    EXPECT_FLOAT_EQ (rig.hostValue ("A1_h0"), 1.0f);
}

TEST (SvfPanel, offsetSnapsToZero)
{
    EditorRig rig;
    auto& offset = svfPanelOf (rig).knobs[Filter_SvfPanel::offset].knob;
    // Below 0.01 the offset snaps to 0; 0.01 itself is kept.
    EXPECT_EQ (offset.snapValue (0.0099, juce::Slider::absoluteDrag), 0.0);
    EXPECT_EQ (offset.snapValue (0.01, juce::Slider::absoluteDrag), 0.01);
}

TEST (SvfDisplay, pressSetsCutoffAcrossAndResonanceUp)
{
    EditorRig rig;
    auto& display = svfPanelOf (rig).display;
    const float w = (float) display.getWidth(), h = (float) display.getHeight();

    struct Case
    {
        juce::Point<float> at;
        float cutoff, reso;
    };
    // x maps to cutoff from 0 at the left to 1 at the right, and y maps to resonance from 1 at the
    // top to 0 at the bottom. Points outside are clamped: -40, -40 gives cutoff 0 and resonance 1.
    // A point at w / 4, h / 4 gives 0.25 and 0.75.
    const Case cases[] = {
        { { 0.0f, h / 2 }, 0.0f, 0.5f },   { { w, h / 2 }, 1.0f, 0.5f },     { { w / 2, 0.0f }, 0.5f, 1.0f },
        { { w / 2, h }, 0.5f, 0.0f },      { { -40.0f, -40.0f }, 0.0f, 1.0f }, { { w + 40, h + 40 }, 1.0f, 0.0f },
        { { w / 4, h / 4 }, 0.25f, 0.75f },
    };
    for (const auto& c : cases)
    {
        display.mouseDown (pressAt (display, c.at));
        // The host values change only after messages run, so the test pumps until both match.
        ASSERT_TRUE (pumpUntil ([&] { return std::abs (rig.hostValue ("A1_a0") - c.cutoff) < 1.0e-6f && std::abs (rig.hostValue ("A1_b0") - c.reso) < 1.0e-6f; }))
            << c.at.toString();
        EXPECT_NEAR (rig.hostValue ("A1_a0"), c.cutoff, 1.0e-6f) << c.at.toString();
        EXPECT_NEAR (rig.hostValue ("A1_b0"), c.reso, 1.0e-6f) << c.at.toString();
    }

    // Drag events before the update are coalesced: the last position counts.
    display.mouseDrag (pressAt (display, { 0.0f, h }));
    // If both drags were applied, the value from the first drag, 0 and 0, could be seen; only the
    // second drag's 1 and 1 must remain.
    display.mouseDrag (pressAt (display, { w, 0.0f }));
    ASSERT_TRUE (pumpUntil ([&] { return rig.hostValue ("A1_a0") == 1.0f && rig.hostValue ("A1_b0") == 1.0f; }));
    EXPECT_EQ (rig.hostValue ("A1_a0"), 1.0f);
    EXPECT_EQ (rig.hostValue ("A1_b0"), 1.0f);
}

TEST (SvfDisplay, curveLevelFollowsTheMagnitude)
{
    EditorRig rig;
    showOnScreen (rig);
    auto& display = svfPanelOf (rig).display;
    auto& data = rig.processor.getFilterData();
    // The expected levels are shares of the height less 2 pixels.
    const float span = (float) display.getHeight() - 2.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        std::vector<float> coefs;
        float level; // share of span
        const char* what;
    };
    // The first element is a gain over the fourth, a0. A gain of 1 is 0 dB at half the span, and
    // 100 (+40 dB) stays near the top at 0.017 of the span. A gain of 0, NaN or infinity, and an
    // a0 of 0, all draw the flat line at 1.13 of the span.
    const Case cases[] = {
        { { 1, 0, 0, 1, 0, 0 }, 0.5f, "flat: 0 dB at half the height" },
        { { 100, 0, 0, 1, 0, 0 }, 0.017f, "+40 dB held at the ceiling" },
        { { 0, 0, 0, 1, 0, 0 }, 1.13f, "silence on the floor" },
        { { nan, 0, 0, 1, 0, 0 }, 1.13f, "not a number on the floor" },
        { { inf, 0, 0, 1, 0, 0 }, 1.13f, "infinite on the floor" },
        { { 1, 0, 0, 0, 0, 0 }, 1.13f, "a0 of 0 on the floor" },
    };
    // Levels repeat from case to case: a mark on the curve, which only a redraw replaces,
    // tells the curve of these coefficients from the last one.
    juce::Path mark;
    mark.addRectangle (0.0f, 0.0f, 1.0f, 1.0f);
    for (const auto& c : cases)
    {
        display.curve.setPath (mark);
        publishCoefs (data, c.coefs);
        // The cleared flag shows that the display took the coefficients; the changed path shows
        // that it drew them.
        ASSERT_TRUE (pumpUntil ([&] { return ! data.svfDispChanged; })) << c.what;
        ASSERT_TRUE (pumpUntil ([&] { return display.curve.getPath() != mark; })) << c.what << ": redrawn";
        const auto bounds = display.curve.getPath().getBounds();
        ASSERT_FALSE (bounds.isEmpty()) << c.what;
        // The line's centre must be within 1% of the span of its expected level.
        EXPECT_NEAR (bounds.getCentreY(), c.level * span, 0.01f * span) << c.what;
        EXPECT_LT (bounds.getHeight(), 3.0f) << c.what << ": a horizontal line";
        EXPECT_TRUE (std::isfinite (bounds.getX()) && std::isfinite (bounds.getWidth())) << c.what;
    }
    // Thin stroke below 142.857 px, at most 1.5 from 214.3 px on.
    EXPECT_NEAR (display.getStrokeThickness(), juce::jmin (0.007f * (float) display.getHeight(), 1.5f), 1.0e-6f);
    display.setSize (300, 100);
    // At a height of 100, 0.007 x 100 = 0.7 is raised to a thickness of 1.0.
    EXPECT_EQ (display.getStrokeThickness(), 1.0f);
    display.setSize (300, 300);
    // At a height of 300, 0.007 x 300 = 2.1 is capped at 1.5.
    EXPECT_EQ (display.getStrokeThickness(), 1.5f);
}

TEST (SvfDisplay, curveFollowsCutoffAndResonanceFromTheHost)
{
    EditorRig rig;
    showOnScreen (rig);
    auto& display = svfPanelOf (rig).display;
    runAudio (rig);
    ASSERT_TRUE (pumpUntil ([&] { return ! display.curve.getPath().isEmpty(); }));

    for (auto change : { std::pair<const char*, float> { "A1_a0", 0.3f }, { "A1_b0", 0.8f } })
    {
        // Lets the previous change settle before before is taken.
        pump (100);
        const auto before = display.curve.getPath();
        const auto handleBefore = display.handle.getPath();
        setHost (rig, change.first, change.second);
        runAudio (rig, 40);
        EXPECT_TRUE (pumpUntil ([&] { return display.curve.getPath() != before; })) << change.first;
        // A host change must move the handle as well as the curve.
        EXPECT_NE (display.handle.getPath(), handleBefore) << change.first;
    }
    saveSnapshot (*rig.editor, rig.mainPanel().filterPanel, "filter-svf.png");
}

TEST (SvfDisplay, handleStaysInsideAtTheCorners)
{
    EditorRig rig;
    auto& display = svfPanelOf (rig).display;
    const auto inside = display.getLocalBounds().toFloat();
    for (auto corner : { std::pair<float, float> { 1.0f, 1.0f }, { 0.0f, 0.0f }, { 1.0f, 0.0f } })
    {
        setHost (rig, "A1_a0", corner.first);
        setHost (rig, "A1_b0", corner.second);
        // Draws the handle at once, without waiting for a timer.
        display.drawPosCircle();
        const auto ring = display.handle.getPath().getBounds();
        EXPECT_FALSE (ring.isEmpty());
        // The ring may exceed the display by at most 1 pixel, even at the corners.
        EXPECT_TRUE (inside.expanded (1.0f).contains (ring)) << ring.toString() << " at " << corner.first << ", "
                                                             << corner.second;
    }
}

TEST (SvfDisplay, noDisplayWorkWhileHiddenOrSwitchedOff)
{
    EditorRig rig;
    showOnScreen (rig);
    auto& filterPanel = rig.mainPanel().filterPanel;
    auto& svf = filterPanel.svfPanel.display;
    auto& bp3 = filterPanel.bp3Panel.display;
    // At first the SVF tab is selected and shown, so only its display polls.
    ASSERT_TRUE (pumpUntil ([&] { return svf.isPolling(); }));
    EXPECT_FALSE (bp3.isPolling()) << "the 3BP tab is hidden";

    setHost (rig, "A0_e0", 0.2f); // 3BP
    EXPECT_TRUE (pumpUntil ([&] { return ! svf.isPolling() && bp3.isPolling(); }));

    // A0_a0 at 0 stops polling on both tabs and hides their drawings.
    setHost (rig, "A0_a0", 0.0f); // power off disables both
    EXPECT_TRUE (pumpUntil ([&] { return ! svf.isPolling() && ! bp3.isPolling(); }));
    EXPECT_FALSE (svf.curve.isVisible() || svf.handle.isVisible() || bp3.bands.isVisible()) << "drawings hidden";

    setHost (rig, "A0_a0", 1.0f);
    setHost (rig, "A0_e0", 0.0f);
    EXPECT_TRUE (pumpUntil ([&] { return svf.isPolling() && ! bp3.isPolling(); }));
    EXPECT_TRUE (svf.curve.isVisible() && svf.handle.isVisible());

    // With the editor closed nothing takes what the engines publish.
    rig.close();
    runAudio (rig);
    pump (200);
    // The flag stays raised because no display takes what the engines publish.
    EXPECT_TRUE (rig.processor.getFilterData().svfDispChanged);
}
