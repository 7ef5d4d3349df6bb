#pragma once

#include "panels/fx/FX_TimeFxPanel.h"

/** The tape stop's panel: the trigger, and the time the reel takes to stop, free from
    5 ms to 4 s or a division from 1/64 to 1/1. */
class FX_TapeStopPnl : public FX_TimeFxPanel
{
public:
    FX_TapeStopPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TapeStopPnl)
};
