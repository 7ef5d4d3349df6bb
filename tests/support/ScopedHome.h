#pragma once

#include <JuceHeader.h>

#include <cstdlib>

#include "UniqueTempFolder.h"

// Points HOME at a fresh folder for one test, so a test that writes and reads back the
// settings file is not disturbed by test processes that CTest runs beside it.
class ScopedHome
{
public:
    ScopedHome()
        : folder (uniqueTempFolder ("qo-scoped-home"))
    {
        folder.createDirectory();
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    /** The folder HOME points at while this lives. */
    [[nodiscard]] const juce::File& getFolder() const noexcept { return folder; }

private:
    const juce::File folder;
    juce::String previous;
};
