#pragma once

#include <JuceHeader.h>

#include <cstdlib>

#include "../support/UniqueTempFolder.h"

// Points HOME at a fresh temporary folder for the whole test run, before any test
// builds the plug-in, so no run reads or writes the user's real settings file, even
// when the binary is started outside ctest. The folder goes when the run ends.
class IsolatedHome
{
public:
    IsolatedHome()
        : folder (uniqueTempFolder ("qo-test-home"))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~IsolatedHome() { folder.deleteRecursively(); }

private:
    const juce::File folder;
};
