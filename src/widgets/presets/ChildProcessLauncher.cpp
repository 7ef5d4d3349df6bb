/*
 * Starts one child process per call and keeps owning it, after first dropping the children that
 * have stopped.
 */
#include "widgets/presets/ChildProcessLauncher.h"

bool ChildProcessLauncher::start (const juce::StringArray& arguments)
{
    for (int i = children.size(); --i >= 0;)
        if (! children[i]->isRunning())
            children.remove (i);

    auto child = std::make_unique<juce::ChildProcess>();
    if (! child->start (arguments, 0))
        return false;
    children.add (child.release());
    return true;
}
