/*
 * Tests the advanced step-sequencer editor for sequencer firstStepSeq + 2, bound to a tree named
 * M_E2_. A join toggle hides the joined step's bar and shape selector, widens the step before it,
 * and is undone through the shared undo manager. The layout stacks the bars, toggles and shape
 * panel and is written to a PNG snapshot. Gate and output values reach the bars as properties, and
 * a preset holds two-character keys plus its name. A last test binds the toggle strip alone, with
 * no editor above it.
 */
#include "EditorHostFixture.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

namespace
{
juce::File snapshotFile (const juce::String& name)
{
    // QO_SNAPSHOT_DIR comes from the build definitions.
    return juce::File (QO_SNAPSHOT_DIR).getChildFile (name);
}

struct StepEditor : ::testing::Test
{
    StepEditor()
    {
        attacher.paramUndoManager = &undo;
        host.setSize (900, 500);
        host.addAndMakeVisible (editor);
        editor.setBounds (host.getLocalBounds());
        editor.prepareParams (tree, attacher);
    }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    // The handler shares the test's undo manager, so undo.undo() reverses the join.
    ModDataHandler handler { undo };
    juce::ValueTree tree { "M_E2_" };
    FakeEditorHost host;
    StepSeq_AdvancedPanel editor { ModIds::firstStepSeq + 2, handler };
};
} // namespace

TEST_F (StepEditor, aJoinToggleHidesTheJoinedStepAndItsShape)
{
    // Toggle 2 joins step 3 onto step 2. That writes q2, hides bar and selector 3, doubles bar 2's
    // width and sets its numconnect to 1.
    editor.connectPanel.toggles[2].triggerClick();
    // The bars and shapes follow the toggle once its change reaches the editor.
    ASSERT_TRUE (pumpUntil ([this] { return ! editor.mslider.sliders[3].isVisible(); })) << "the join reached the bars";
    EXPECT_TRUE ((bool) tree["M_E2_q2"]);
    EXPECT_FALSE (editor.mslider.sliders[3].isVisible());
    EXPECT_FALSE (editor.shapePanel.selectors[3].isVisible());
    EXPECT_TRUE (editor.shapePanel.selectors[2].isVisible());
    const auto& step3 = editor.mslider.sliders[2];
    EXPECT_EQ (step3.getWidth(), 2 * editor.mslider.sliders[0].getWidth());
    EXPECT_DOUBLE_EQ ((double) step3.getProperties()["numconnect"], 1.0);

    undo.undo();
    EXPECT_TRUE (pumpUntil ([this] { return editor.mslider.sliders[3].isVisible(); })) << "an undone join shows the step again";
}

TEST_F (StepEditor, layoutPutsWholeColumnsUnderTheToggles)
{
    const int barWidth = editor.mslider.getWidth();
    // After a 2-pixel margin the bar area divides into 16 equal columns.
    EXPECT_EQ ((barWidth - 2) % 16, 0) << barWidth;
    EXPECT_EQ (editor.rangeSlider.getWidth(), barWidth + 2);
    EXPECT_TRUE (editor.getLocalBounds().contains (editor.closeButton.getBounds()));
    EXPECT_GT (editor.connectPanel.getY(), editor.mslider.getBottom());
    EXPECT_GT (editor.shapePanel.getY(), editor.connectPanel.getBottom());

    for (int k = 0; k < 16; ++k)
        tree.setProperty ((k < 10 ? "M_E2_l" : "M_E2_m") + juce::String (k % 10), (k % 5) / 4.0, nullptr);
    // Joins a second pair of steps at toggle 4.
    tree.setProperty ("M_E2_q4", 1, nullptr);
    pumpMessages (200);
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    const auto file = snapshotFile ("step-editor.png");
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so the old snapshot is deleted first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}

TEST_F (StepEditor, gateAndOutputReachTheBarsShortlyAfterAChange)
{
    // f0 and g0 apply to every bar; bar 5 is checked as one example.
    tree.setProperty ("M_E2_f0", 0.25, nullptr);
    tree.setProperty ("M_E2_g0", 0.75, nullptr);
    const auto bar = [this] (const char* factor) { return (float) editor.mslider.sliders[5].getProperties()[factor]; };
    EXPECT_TRUE (pumpUntil ([&] { return bar ("gate") == 0.25f && bar ("output") == 0.75f; }));
    EXPECT_FLOAT_EQ (bar ("gate"), 0.25f);
    EXPECT_FLOAT_EQ (bar ("output"), 0.75f);
}

TEST_F (StepEditor, aPresetHoldsTwoCharacterNamesAndItsName)
{
    tree.setProperty ("M_E2_m5", 0.5, nullptr);
    const auto preset = editor.getXmlStateForSaveingPreset ("Ramp");
    EXPECT_EQ (preset.getTagName(), "Preset");
    EXPECT_EQ (preset.getStringAttribute ("presetname"), "Ramp");
    for (auto* name : { "l0", "m5", "q3", "s0", "d0", "e0", "f0", "w0" })
        EXPECT_TRUE (preset.hasAttribute (name)) << name;
    EXPECT_DOUBLE_EQ (preset.getDoubleAttribute ("m5"), 0.5);
    // e0 is written as the text "15".
    EXPECT_EQ (preset.getStringAttribute ("e0"), "15");
}

TEST (StepConnectToggles, withoutAnEditorAboveThemOnlyTheTreeChanges)
{
    juce::UndoManager undo;
    QoParamAttacher attacher;
    attacher.paramUndoManager = &undo;
    juce::ValueTree tree ("M_E0_");
    StepConnectButtonPanel toggles;
    toggles.setBounds (0, 0, 162, 20);
    toggles.prepareParams (tree, attacher, "M_E0_");
    // Toggle 12 writes r2: toggles past 9 use the r prefix, just as q2 stands for toggle 2.
    toggles.toggles[12].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return toggles.toggles[12].getToggleState(); })) << "the click arrived";
    EXPECT_TRUE ((bool) tree["M_E0_r2"]);
    // The first toggle starts at x 11, over the second step's column.
    EXPECT_EQ (toggles.toggles[0].getBounds(), juce::Rectangle<int> (11, 1, 10, 18)) << "over the second step's column";
}
