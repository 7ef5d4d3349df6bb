#include "panels/mod/Mod_StepSeqPanel.h"
#include "support/FileSystemNames.h"
#include "unit/editor/mod/ModRackRig.h"
#include "unit/editor/presets/PresetTestSupport.h"
#include "widgets/controls/SliderGesture.h"
#include "widgets/controls/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The step editor of step sequencer 2 over the real editor's main panel, its unit in the
// rack, its preset bar listing a fresh unit-preset folder through recorded dialogs.
struct StepEditorRig
{
    StepEditorRig()
    {
        rack.rig.processor.modPresetFolderPath = folder.root.getFullPathName();
        auto& unitPanel = rack.add<Mod_StepSeqPanel> (unit);
        rack.rig.mainPanel().addAndMakeVisible (editor);
        editor.prepareParams (unitPanel.getUnitTree(), rack.rig.processor.getParamAttacher());
        editor.setBounds (0, 0, 955, 576);
        editor.ctrlPanel.setPresetUi (ui);
    }

    juce::var step (const juce::String& suffix) { return rack.unitTree ("M_E1_")["M_E1_" + suffix]; }
    void setStep (const juce::String& suffix, juce::var v) { rack.unitTree ("M_E1_").setProperty ("M_E1_" + suffix, v, nullptr); }

    static constexpr ModId unit = ModIds::firstStepSeq + 1;
    TempFolder folder;
    ModRackRig rack;
    RecordingUi ui;
    StepSeq_AdvancedPanel editor { unit, rack.rig.processor.getModData() };
};
} // namespace

TEST (StepEditorPresetBar, savesStepPresetsAndLoadsThemIntoTheRacksUnit)
{
    StepEditorRig r;
    const std::pair<const char*, double> pattern[] { { "l0", 0.25 }, { "m5", 0.5 }, { "q3", 1 }, { "s0", 2 } };
    for (const auto& [suffix, value] : pattern)
        r.setStep (suffix, value);

    r.ui.fileAnswers = { r.folder.root.getChildFile ("Ramp") };
    r.editor.ctrlPanel.savePreset (EditorPresetFiles::saveAsCommand);
    ASSERT_EQ (r.ui.saveRequests.size(), 1u);
    EXPECT_EQ (r.ui.saveRequests[0].pattern, "*.mstpsq");
    const auto file = r.folder.root.getChildFile ("Ramp.mstpsq");
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Ramp");
    for (const auto& [suffix, value] : pattern)
        EXPECT_DOUBLE_EQ (xml->getDoubleAttribute (suffix), value) << suffix;

    // Other steps meanwhile; the arrow brings the preset back into the unit.
    for (const auto& [suffix, value] : pattern)
        r.setStep (suffix, 0);
    r.folder.file ("Other.qovantfree", "<QOVANTORFREE/>");
    r.editor.ctrlPanel.presetArrow (1);
    EXPECT_EQ (r.editor.ctrlPanel.getFiles().getCurrentPresetPath(), file.getFullPathName());
    for (const auto& [suffix, value] : pattern)
        EXPECT_DOUBLE_EQ ((double) r.step (suffix), value) << suffix;
}

// The name typed into the bar's save dialog is any bytes a file name holds: the preset
// it saves loads again from the arrow.
TEST (StepEditorPresetBar, aPresetNamedInBytesThatAreNoUtf8LoadsAgain)
{
    StepEditorRig r;
    for (const auto& name : FileSystemNames::noUtf8())
    {
        SCOPED_TRACE (name.what);
        r.setStep ("m5", 0.5);
        r.ui.fileAnswers = { FileSystemNames::child (r.folder.root, name.bytes) };
        r.editor.ctrlPanel.savePreset (EditorPresetFiles::saveAsCommand);
        const auto saved = FileSystemNames::child (r.folder.root, name.bytes + ".mstpsq");
        ASSERT_TRUE (saved.existsAsFile());

        r.setStep ("m5", 0);
        r.editor.ctrlPanel.presetArrow (1);
        EXPECT_EQ (r.editor.ctrlPanel.getFiles().getCurrentPresetPath(), saved.getFullPathName());
        EXPECT_DOUBLE_EQ ((double) r.step ("m5"), 0.5);
        ASSERT_TRUE (saved.deleteFile());
    }
    EXPECT_TRUE (r.ui.messages.empty());
}

// A step preset loaded from the bar's arrow is one undo step of its own: one Undo takes
// back every step it set and keeps the step edit made just before it, and Redo loads it again.
TEST (StepEditorPresetBar, aPresetLoadedFromTheBarIsOneUndoStep)
{
    StepEditorRig r;
    const auto stepKey = [] (int k) { return (k < 10 ? "l" : "m") + juce::String (k % 10); };
    const auto steps = [&]
    {
        std::vector<double> values;
        for (int k = 0; k < Mslider::numSteps; ++k)
            values.push_back ((double) r.step (stepKey (k)));
        return values;
    };
    juce::XmlElement ramp ("Preset");
    std::vector<double> loaded;
    for (int k = 0; k < Mslider::numSteps; ++k)
    {
        loaded.push_back ((k + 1) / 16.0);
        ramp.setAttribute (stepKey (k), loaded.back());
    }
    ramp.setAttribute ("presetname", "Ramp");
    ASSERT_TRUE (ramp.writeTo (r.folder.root.getChildFile ("Ramp.mstpsq")));

    setValueAsGesture (r.editor.mslider.sliders[3], 0.9); // the edit before the load
    const auto edited = steps();
    ASSERT_EQ (edited[3], 0.9);
    r.editor.ctrlPanel.arrowButtons[1].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return steps() == loaded; }));

    auto& editor = *r.rack.rig.editor;
    editor.triggerUndoRedo (0);
    EXPECT_EQ (steps(), edited) << "the load alone";
    editor.triggerUndoRedo (1);
    EXPECT_EQ (steps(), loaded);
}

TEST (StepEditorPresetBar, diceRandomisesOnALeftClickAndZeroesOnARightClick)
{
    StepEditorRig r;
    auto& dice = r.editor.ctrlPanel.diceButton;
    dice.rightClicked = 0;
    dice.onClick();
    double sum = 0.0;
    for (int k = 0; k < 16; ++k)
    {
        const auto value = (double) r.step ((k < 10 ? "l" : "m") + juce::String (k % 10));
        EXPECT_TRUE (value >= 0.0 && value <= 1.0) << k;
        sum += value;
    }
    EXPECT_GT (sum, 0.0);

    dice.rightClicked = 1;
    dice.onClick();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ ((double) r.step ((k < 10 ? "l" : "m") + juce::String (k % 10)), 0.0) << k;
}

TEST (StepEditorPresetBar, sitsInTheRightColumnAboveClose)
{
    StepEditorRig r;
    // 955 x 576: margin 18, right column 128 with a gap of 12, Close 14 high.
    EXPECT_EQ (r.editor.ctrlPanel.getBounds(), juce::Rectangle<int> (821, 43, 116, 481));
    EXPECT_LT (r.editor.ctrlPanel.getBottom(), r.editor.closeButton.getY());
    EXPECT_GT (r.editor.ctrlPanel.getX(), r.editor.mslider.getRight());
}
