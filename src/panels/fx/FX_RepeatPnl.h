#pragma once

#include "panels/fx/FX_TimeFxPanel.h"

/** The repeat effect's panel: the trigger records the input for the Duration (free, or a
    division from 1/128 to 1/1) and plays it back at Play Spd, with volume, mix and the
    high-pass and low-pass cut-offs of the playback. The reverse panel is its twin. */
class FX_RepeatPnl : public FX_TimeFxPanel
{
public:
    FX_RepeatPnl (FxId, FxDataHandler&);

    // The table the builder makes both twins from.
    static const FxPanelDescription& description();

protected:
    FX_RepeatPnl (FxId, FxDataHandler&, Trigger);

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_RepeatPnl)
};

/** The reverse effect's panel: the repeat's controls, playing the recording backwards. */
class FX_ReversePnl : public FX_RepeatPnl
{
public:
    FX_ReversePnl (FxId, FxDataHandler&);
};
