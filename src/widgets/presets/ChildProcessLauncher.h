#pragma once

#include "widgets/presets/ProgramLauncher.h"

/** The launcher the editor uses: juce::ChildProcess with the argument list. Finished
    children are reaped at the next start so none lingers as a zombie. */
class ChildProcessLauncher : public ProgramLauncher
{
public:
    bool start (const juce::StringArray& arguments) override;

private:
    juce::OwnedArray<juce::ChildProcess> children;
};
