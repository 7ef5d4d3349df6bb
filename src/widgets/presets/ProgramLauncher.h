#pragma once

#include <JuceHeader.h>

/** Starts a program from an argument list: the first entry names the program, every
    other entry reaches it as one argument, untouched by any shell. A seam, so tests can
    record what would run. */
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    virtual bool start (const juce::StringArray& arguments) = 0;
};
