/*
 * Tests the rate panel, which switches between a tempo-synced division knob and a free knob in Hz.
 * It covers the static text formatters, the layout, and how the sync toggle swaps which knob and
 * clock-type button are visible. It also covers how the clock type adds a suffix to the division
 * text, that both knobs share their modulation slot properties, and that initall() restores the
 * defaults. The fixture binds the panel under M_C0_ with sync stored as on.
 */
#include "EditorHostFixture.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/RateCtrlPanel.h"

#include <gtest/gtest.h>

TEST (RateCtrlTexts, divisionsAndHertz)
{
    // Index 9 reads 1/4, and clock types 1 and 2 append T and D. Values 0 and -4 both read 128/1,
    // and 20 reads 1/64. With clock type 3, 13.9 reads 1/64 with no suffix.
    const std::tuple<double, int, const char*> divisions[] = { { 9, 0, "1/4" },    { 10, 1, "1/8T" },
                                                               { 11, 2, "1/16D" }, { 0, 0, "128/1" },
                                                               { -4, 0, "128/1" }, { 20, 0, "1/64" },
                                                               { 13.9, 3, "1/64" } };
    for (const auto& [v, clock, text] : divisions)
        EXPECT_EQ (RateCtrlPanel::divisionText (v, clock), text) << v << " " << clock;

    // 0 maps to 0.01 Hz and 1 to the given maximum, e.g. 0.5 with 20.005 gives 1.1 Hz. Every text
    // is padded with spaces to seven characters, as in "20   Hz".
    const std::tuple<double, double, const char*> rates[] = { { 0.0, 20.005, "0.01 Hz" }, { 1.0, 20.005, "20   Hz" },
                                                              { 1.0, 4.005, "4    Hz" },  { 0.0, 10.005, "0.01 Hz" },
                                                              { 1.0, 10.005, "10   Hz" }, { 0.5, 20.005, "1.1  Hz" } };
    for (const auto& [v, maxHz, text] : rates)
        EXPECT_EQ (RateCtrlPanel::freeRateText (v, maxHz), text) << v << " " << maxHz;
}

namespace
{
struct RateCtrl : ::testing::Test
{
    RateCtrl()
    {
        attacher.paramUndoManager = &undo;
        tree.setProperty ("M_C0_h0", true, nullptr);
        host.addAndMakeVisible (panel);
        panel.setBounds (0, 0, 100, 60);
        // The trailing 11 and 0.5 are the values that initall() later writes to j0 and k0.
        panel.prepareParams (tree, attacher, "M_C0_", true, 11, 4.005f, 0.5f);
    }

    // The text the sync knob shows for its current value.
    juce::String syncText() { return panel.syncRateKnob.knob.getTextFromValue (panel.syncRateKnob.knob.getValue()); }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree tree { "unit" };
    FakeEditorHost host;
    RateCtrlPanel panel { juce::Colours::orange };
};
} // namespace

TEST_F (RateCtrl, layoutAndTheSyncToggleSwapsTheKnobs)
{
    // In a 100 x 60 panel the top row holds the 14-pixel sync toggle and the clock-type button.
    // Both knobs share the area below from y 21, and only one of them is visible at a time.
    EXPECT_EQ (panel.syncButton.getBounds(), juce::Rectangle<int> (1, 1, 14, 14));
    EXPECT_EQ (panel.clockTypeButton.getBounds(), juce::Rectangle<int> (17, 1, 82, 14));
    EXPECT_EQ (panel.syncRateKnob.getBounds(), juce::Rectangle<int> (1, 21, 98, 38));
    EXPECT_EQ (panel.freeRateKnob.getBounds(), juce::Rectangle<int> (1, 21, 98, 38));

    EXPECT_TRUE (panel.syncRateKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (panel.freeRateKnob.isVisible());

    panel.syncButton.setToggleState (false, juce::sendNotification);
    // The knobs swap once the switch's change reaches the panel.
    ASSERT_TRUE (pumpUntil ([this] { return panel.freeRateKnob.isVisible(); }));
    EXPECT_FALSE (panel.syncRateKnob.isVisible());
    EXPECT_FALSE (panel.clockTypeButton.isVisible());
    EXPECT_TRUE (panel.freeRateKnob.isVisible());
    // Turning the toggle off also writes false into h0.
    EXPECT_FALSE ((bool) tree["M_C0_h0"]);
}

TEST_F (RateCtrl, clockTypeSuffixAndSharedModulation)
{
    EXPECT_EQ (syncText(), "1/16");
    // Clock type 1 is stored in i0 and adds T to the division text.
    panel.clockTypeButton.setValue (1.0f);
    EXPECT_TRUE (pumpUntil ([this] { return syncText() == "1/16T"; }));
    EXPECT_EQ (syncText(), "1/16T");
    EXPECT_EQ ((int) tree["M_C0_i0"], 1);

    panel.freeRateKnob.modKnobs[0].setSrcVal (3);
    // The other knob's slot shows the source once the shared property's change reaches it.
    EXPECT_TRUE (pumpUntil ([this] { return panel.syncRateKnob.modKnobs[0].getDial().getProperties()["modsrc"].toString() == "3"; }));
    EXPECT_EQ ((int) panel.syncRateKnob.modKnobs[0].getModSrcVal(), 3) << "both knobs' slots share the properties";
    EXPECT_EQ (panel.syncRateKnob.modKnobs[0].getDial().getProperties()["modsrc"].toString(), "3");
}

TEST_F (RateCtrl, initallRestoresTheDefaultsAndClearsTheModulation)
{
    // Every value is first moved away from its default, and slots 1 to 4 get amounts or sources,
    // so initall() has something to undo.
    panel.syncButton.setToggleState (false, juce::sendNotification);
    panel.syncRateKnob.knob.setValue (3.0);
    panel.freeRateKnob.knob.setValue (0.9);
    panel.freeRateKnob.setKnobVal (2, 4.0f);
    panel.freeRateKnob.setKnobVal (1, 0.5f);
    panel.freeRateKnob.setKnobVal (4, 6.0f);
    panel.freeRateKnob.setKnobVal (3, -0.5f);
    // Lets the asynchronous writes land before initall() runs.
    pumpMessages();

    panel.initall();
    pumpMessages();
    EXPECT_TRUE ((bool) tree["M_C0_h0"]);
    EXPECT_EQ ((int) tree["M_C0_j0"], 11);
    EXPECT_DOUBLE_EQ ((double) tree["M_C0_k0"], 0.5);
    for (const char* id : { "M_C0_k1", "M_C0_k2", "M_C0_k3", "M_C0_k4" })
        EXPECT_DOUBLE_EQ ((double) tree[id], 0.0) << id;
    // The division returns to index 11, which reads 1/16.
    EXPECT_EQ (syncText(), "1/16");
}
