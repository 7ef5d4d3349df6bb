#pragma once

#include "panels/mod/ModSweepDispPanel.h"

/** The output of a random unit. The engine's display phase tells new data from old: while
    it stands still (engine stopped) the trace keeps sweeping at the last value, and before
    it first moves nothing is drawn. A bipolar unit shows a centre line. */
class SahDispPanel : public ModSweepDispPanel
{
public:
    // unitIndex: the random unit's index, 0 .. 3.
    SahDispPanel (ModDataHandler&, int unitIndex);

private:
    bool readNewValue (float& value) override;
    [[nodiscard]] bool unitIsBipolar() const override;

    const int unitIndex;
    float lastPhase = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SahDispPanel)
};
