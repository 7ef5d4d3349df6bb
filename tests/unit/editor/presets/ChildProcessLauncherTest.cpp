#include "PresetTestSupport.h"
#include "widgets/presets/ChildProcessLauncher.h"
#include "widgets/presets/PresetFolderOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The real launcher with a stand-in xdg-open first on PATH: the folder must arrive as
// one untouched argument, and nothing in its name may run.
TEST (ChildProcessLauncher, passesAHostileFolderNameAsOneArgument)
{
    TempFolder temp;
    const auto bin = temp.folder ("bin");
    const auto record = temp.root.getChildFile ("args.txt");
    const auto script = bin.getChildFile ("xdg-open");
    script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.getFullPathName() + ".tmp'\nmv '"
                            + record.getFullPathName() + ".tmp' '" + record.getFullPathName() + "'\n",
                            false, false, "\n");
    ASSERT_TRUE (script.setExecutePermission (true));

    const auto hostile = temp.folder ("it's \"q\" $(touch pwned) `touch pwned2`; touch pwned3");
    const juce::String oldPath (std::getenv ("PATH"));
    const auto oldDirectory = juce::File::getCurrentWorkingDirectory();
    setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    temp.root.setAsCurrentWorkingDirectory();

    ChildProcessLauncher launcher;
    const auto result = PresetFolderOpener::open (hostile.getFullPathName(), launcher);
    // The minute allowed only bounds a failing wait: a child starts late on a loaded machine.
    for (int waited = 0; ! record.existsAsFile() && waited < 60000; waited += 10)
        juce::Thread::sleep (10);

    setenv ("PATH", oldPath.toRawUTF8(), 1);
    oldDirectory.setAsCurrentWorkingDirectory();

    EXPECT_EQ (result, PresetFolderOpener::Result::opened);
    EXPECT_EQ (record.loadFileAsString(), "1\n" + hostile.getFullPathName() + "\n");
    for (const auto* marker : { "pwned", "pwned2", "pwned3" })
        EXPECT_FALSE (temp.root.getChildFile (marker).exists()) << marker;

    // A file, even an executable one, is never started.
    EXPECT_EQ (PresetFolderOpener::open (script.getFullPathName(), launcher), PresetFolderOpener::Result::folderMissing);
}
