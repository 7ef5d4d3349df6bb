#pragma once

#include "panels/fx/FX_ChorusFamilyPnl.h"

/** The chorus's panel: HP and LP boxes on the band; Rate, Delay and Depth over FB (with
    the invert toggle), Stereo and Mix. It binds the waveform but shows no selector for it:
    the stored waveform only changes with a loaded state or unit preset. */
class FX_ChorusPnl : public FX_ChorusFamilyPnl
{
public:
    FX_ChorusPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();
};
