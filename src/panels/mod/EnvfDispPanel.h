#pragma once

#include "panels/mod/ModSweepDispPanel.h"

/** The envelope of an envelope-follower unit: every update takes the engine's level. */
class EnvfDispPanel : public ModSweepDispPanel
{
public:
    // unitIndex: the follower's index, 0 .. 3.
    EnvfDispPanel (ModDataHandler&, int unitIndex);

private:
    bool readNewValue (float& value) override;

    const int unitIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvfDispPanel)
};
