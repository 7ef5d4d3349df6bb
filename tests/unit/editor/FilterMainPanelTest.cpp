/*
 * Checks the main filter panel against the host parameters. A0_a0 is the panel's power, A0_e0 its
 * type and A0_f0 its mix, and initall resets A0_c0 and A0_d0 to 0.5 and 1.0. The tests cover
 * layout at the 845×317 zone and at tiny sizes, the mix text, and which controls power disables.
 * They also cover mirroring host type changes without echoing them back, the state shown on
 * opening, and loading a filter value tree.
 */
#include "unit/editor/HostParams.h"
#include <gtest/gtest.h>

namespace
{
// The type parameter holds six types, 0 to 5, in normalised steps of 1/5, so type 3 is 0.6.
constexpr float typeStep = 1.0f / 5.0f;
} // namespace

TEST (FilterMainPanel, layoutAtTheZoneSize)
{
    EditorRig rig;
    auto& panel = rig.mainPanel().filterPanel;
    ASSERT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 845, 317));

    struct Case
    {
        juce::Component* c;
        juce::Rectangle<int> bounds;
        const char* name;
    };
    // Pan and level knob bounds are inside the pan/level panel, and the rest are in panel
    // coordinates.
    const Case cases[] = {
        { &panel.powerButton, { 16, 11, 28, 26 }, "power" },
        { &panel.typeButton, { 57, 11, 386, 26 }, "type selector" },
        { &panel.mixLabel, { 671, 11, 30, 26 }, "mix label" },
        { &panel.mixKnob, { 713, 12, 104, 24 }, "mix knob" },
        { &panel.tabs, { 7, 49, 744, 261 }, "tab area" },
        { &panel.panLevPanel, { 757, 49, 81, 261 }, "pan/level panel" },
        { &panel.panLevPanel.panKnob, { 4, 33, 73, 82 }, "pan knob" },
        { &panel.panLevPanel.levelKnob, { 4, 146, 73, 82 }, "level knob" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.bounds) << c.name;
    // No tab buttons: the engine panel fills the tab area.
    EXPECT_EQ (panel.svfPanel.getBounds(), juce::Rectangle<int> (0, 0, 744, 261));

    // Tiny sizes keep every size non-negative.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (3, 2), juce::Point<int> (40, 10) })
    {
        // Sizes too small for the layout must still give no negative width or height.
        panel.setSize (size.x, size.y);
        for (const auto& c : cases)
            EXPECT_TRUE (c.c->getWidth() >= 0 && c.c->getHeight() >= 0) << c.name << " at " << size.toString();
    }
}

TEST (FilterMainPanel, mixShowsRoundedPercent)
{
    EditorRig rig;
    auto& mix = rig.mainPanel().filterPanel.mixKnob.knob;
    // Values show as a rounded percent: 12.5 shows as 12 and 55.5 as 56.
    const std::pair<double, const char*> cases[] = { { 0.0, "0 %" }, { 1.0, "100 %" }, { 0.125, "12 %" }, { 0.555, "56 %" } };
    for (const auto& [v, text] : cases)
        EXPECT_EQ (mix.getTextFromValue (v), text) << v;
}

TEST (FilterMainPanel, powerDisablesExactlyTheDependentControls)
{
    EditorRig rig;
    auto& panel = rig.mainPanel().filterPanel;
    const juce::Component* dependent[] = { &panel.svfPanel, &panel.bp3Panel, &panel.typeButton,
                                           &panel.mixKnob, &panel.mixLabel, &panel.panLevPanel };
    const juce::Component* independent[] = { &panel.powerButton, &panel.tabs };

    // Going off, on and off again checks both directions of the switch.
    for (bool on : { false, true, false })
    {
        setHost (rig, "A0_a0", on ? 1.0f : 0.0f);
        // The host change reaches the button asynchronously.
        ASSERT_TRUE (pumpUntil ([&] { return panel.powerButton.getToggleState() == on; }));
        for (auto* c : dependent)
            EXPECT_EQ (c->isEnabled(), on) << c->getName() << " with power " << on;
        for (auto* c : independent)
            EXPECT_TRUE (c->isEnabled());
    }

    // A click on the power button does the same.
    panel.powerButton.triggerClick();
    // Power was last set off, so the click turns it on and writes 1 to the host.
    ASSERT_TRUE (pumpUntil ([&] { return rig.hostValue ("A0_a0") == 1.0f; }));
    for (auto* c : dependent)
        EXPECT_TRUE (c->isEnabled());
}

TEST (FilterMainPanel, hostTypeChangeIsMirroredWithoutWriteBack)
{
    EditorRig rig;
    auto& panel = rig.mainPanel().filterPanel;
    pump (250); // the settling refresh after opening

    auto& param = *rig.processor.valueTreeState.getParameter ("A0_e0");
    for (int type : { 1, 3, 5, 0 })
    {
        // Records what the button showed when the change arrived, which must differ from the new
        // type because the mirror follows after a delay.
        const ShownWhenChangeArrives arrival (panel.typeButton);
        param.setValueNotifyingHost ((float) type * typeStep);
        // The counter is attached after the host write, so it counts only what the editor sends
        // back.
        WriteBackCounter counter (param);
        ASSERT_TRUE (pumpUntil ([&] { return panel.typeButton.getCurrentIndex() == type; }));
        EXPECT_NE (arrival.index(), type) << "mirrored before the delay";
        EXPECT_EQ (panel.tabs.getCurrentTabIndex(), type);
        EXPECT_TRUE (panel.typeButton.getButton (type).getToggleState());
        // Waits long enough for a delayed write-back to show up.
        pump (150);
        EXPECT_EQ (counter.writes, 0) << type;
    }
    // Types without a panel show an empty tab.
    param.setValueNotifyingHost (2 * typeStep);
    ASSERT_TRUE (pumpUntil ([&] { return panel.tabs.getCurrentTabIndex() == 2; }));
    EXPECT_EQ (panel.tabs.getCurrentContentComponent(), nullptr);

    // A click selects the tab at once and reaches the host.
    panel.typeButton.getButton (1).triggerClick();
    // Button 1 shows bp3Panel and writes 1/5 to A0_e0.
    ASSERT_TRUE (pumpUntil ([&] { return panel.tabs.getCurrentTabIndex() == 1; }));
    EXPECT_EQ (panel.tabs.getCurrentContentComponent(), &panel.bp3Panel);
    EXPECT_FLOAT_EQ (rig.hostValue ("A0_e0"), typeStep);
}

TEST (FilterMainPanel, openingShowsTheStoredTypeAndPower)
{
    EditorRig rig;
    // Values set while no editor is open must show once it reopens: type 1, and power off, which
    // disables mix and type.
    rig.close();
    setHost (rig, "A0_e0", typeStep);
    setHost (rig, "A0_a0", 0.0f);
    rig.open();
    auto& panel = rig.mainPanel().filterPanel;
    ASSERT_TRUE (pumpUntil ([&] { return panel.tabs.getCurrentTabIndex() == 1; }));
    EXPECT_FALSE (panel.mixKnob.isEnabled());
    EXPECT_FALSE (panel.typeButton.isEnabled());

    // An editor closed before the refresh is left alone.
    rig.close();
    // Opening and closing at once leaves a refresh pending, and the 300 ms pump lets it run with
    // no editor there.
    rig.open();
    rig.close();
    pump (300);
}

TEST (FilterMainPanel, initallResetsPowerTypePanAndLevel)
{
    EditorRig rig;
    auto& panel = rig.mainPanel().filterPanel;
    setHost (rig, "A0_a0", 0.0f);
    setHost (rig, "A0_e0", typeStep);
    setHost (rig, "A0_c0", 0.2f);
    setHost (rig, "A0_d0", 0.3f);
    setHost (rig, "A0_f0", 0.4f);
    ASSERT_TRUE (pumpUntil ([&] { return panel.typeButton.getCurrentIndex() == 1; }));

    // Sets power on, type 0, pan 0.5 and level 1, and leaves the mix at 0.4.
    rig.mainPanel().initall();
    pump (50);
    EXPECT_EQ (rig.hostValue ("A0_a0"), 1.0f);
    EXPECT_EQ (rig.hostValue ("A0_e0"), 0.0f);
    EXPECT_FLOAT_EQ (rig.hostValue ("A0_c0"), 0.5f);
    EXPECT_FLOAT_EQ (rig.hostValue ("A0_d0"), 1.0f);
    EXPECT_FLOAT_EQ (rig.hostValue ("A0_f0"), 0.4f) << "the mix keeps its value";
    EXPECT_EQ (panel.tabs.getCurrentTabIndex(), 0);
    EXPECT_TRUE (panel.mixKnob.isEnabled());
}

TEST (FilterMainPanel, loadingAFilterStateAppliesItsType)
{
    EditorRig rig;
    auto& panel = rig.mainPanel().filterPanel;
    // An empty tree falls back to type 0.
    panel.loadMainFilterStateFromVt ({});
    EXPECT_EQ (rig.hostValue ("A0_e0"), 0.0f);

    juce::ValueTree state ("filter");
    // The type is stored as an index string, so "1" becomes 1/5 normalised and selects tab 1.
    state.setProperty ("A0_e0", "1", nullptr);
    panel.loadMainFilterStateFromVt (state);
    EXPECT_FLOAT_EQ (rig.hostValue ("A0_e0"), typeStep);
    EXPECT_EQ (panel.tabs.getCurrentTabIndex(), 1);
}

TEST (FilterMainPanel, panSnapsToHardLeft)
{
    EditorRig rig;
    auto& pan = rig.mainPanel().filterPanel.panLevPanel.panKnob.knob;
    // Values below 0.01 snap to 0, while 0.01 and above pass unchanged.
    EXPECT_EQ (pan.snapValue (0.0099, juce::Slider::absoluteDrag), 0.0);
    EXPECT_EQ (pan.snapValue (0.01, juce::Slider::absoluteDrag), 0.01);
    EXPECT_EQ (pan.snapValue (0.5, juce::Slider::absoluteDrag), 0.5);
}
