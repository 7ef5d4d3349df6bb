/*
 * Checks that the preset bar follows presets picked by arrow, by dropped file and by Initialise
 * All, and that the preset menu opens only when a preset folder is set. PresetFolder saves the
 * processor's own state twice into a fresh temporary folder, as A/Warm Pad and B/Bass, and points
 * the processor at that folder. barText waits for posted messages before it reads the button,
 * because the bar hears names asynchronously.
 */
#include "support/UniqueTempFolder.h"
#include "unit/editor/EditorRig.h"
#include <gtest/gtest.h>

namespace
{
// A preset folder with the sub-folders A (preset "Warm Pad") and B (preset "Bass").
struct PresetFolder
{
    explicit PresetFolder (QOVantorAudioProcessor& processor)
    {
        root.createDirectory();
        write (processor, root.getChildFile ("A/Warm Pad.qovantfree"));
        write (processor, root.getChildFile ("B/Bass.qovantfree"));
        // The processor is pointed at the folder only once both presets are on disk.
        processor.presetFolderValue = root.getFullPathName();
    }

    ~PresetFolder() { root.deleteRecursively(); }

    static void write (QOVantorAudioProcessor& processor, const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        // Saving the processor's own state makes each file a preset that it can load back.
        processor.getXmlStateForSaveingPreset ({}).writeTo (file);
    }

    const juce::File root { uniqueTempFolder ("qo-presets") };
};

// The bar's text once it has heard every name written so far.
juce::String barText (EditorRig& rig)
{
    EXPECT_TRUE (awaitPostedMessages()) << "the bar hears the name";
    return rig.mainPanel().menuPanel.presetButton.getButtonText();
}
} // namespace

TEST (EditorPresets, arrowsAndDroppedFilesLoadPresetsIntoTheBar)
{
    EditorRig rig;
    PresetFolder folder (rig.processor);

    // With no current preset, stepping forward lands on Warm Pad, the first in folder order (A
    // before B).
    rig.editor->presetArrow (1);
    EXPECT_EQ (barText (rig), "Warm Pad");
    rig.editor->presetArrow (1);
    EXPECT_EQ (barText (rig), "Bass");
    rig.editor->presetArrow (1);
    EXPECT_EQ (barText (rig), "Warm Pad") << "wraps after the last preset";

    // Only the first dropped file counts, and only with the preset extension.
    const auto other = folder.root.getChildFile ("B/Other.xml");
    PresetFolder::write (rig.processor, other);
    // An .xml file is not taken, so the bar keeps Warm Pad.
    rig.editor->filesDropped ({ other.getFullPathName() }, 0, 0);
    EXPECT_EQ (barText (rig), "Warm Pad");
    rig.editor->filesDropped ({ folder.root.getChildFile ("B/Bass.qovantfree").getFullPathName(), other.getFullPathName() }, 0, 0);
    EXPECT_EQ (barText (rig), "Bass");
    EXPECT_EQ (rig.processor.curPresetPath, folder.root.getChildFile ("B/Bass.qovantfree").getFullPathName());
}

TEST (EditorPresets, initializeAllForgetsTheCurrentPresetAndShowsPreset)
{
    EditorRig rig;
    PresetFolder folder (rig.processor);
    // With no current preset, stepping back lands on the last one, Bass.
    rig.editor->presetArrow (0);
    EXPECT_EQ (barText (rig), "Bass");

    rig.editor->menuItemSelected (QoMainMenuHandler::initAllItem);
    EXPECT_EQ (barText (rig), "Preset");
    EXPECT_TRUE (rig.processor.curPresetPath.isEmpty());
}

TEST (EditorPresets, presetMenuOpensOnlyWithAPresetFolder)
{
    EditorRig rig;
    // Putting the editor on the desktop lets an opened menu show and count as modal.
    rig.editor->addToDesktop (0);
    rig.editor->setVisible (true);
    auto& button = rig.mainPanel().menuPanel.presetButton;

    rig.processor.presetFolderValue = juce::String();
    rig.editor->openPresetMenu (&button);
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);

    PresetFolder folder (rig.processor);
    rig.editor->openPresetMenu (&button);
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1);
    // Closes the editor over the open menu, then runs the loop so its teardown finishes before the
    // next test.
    rig.close();
    pump (50);
}
