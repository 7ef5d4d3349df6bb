#pragma once

#include "panels/fx/FX_ChorusFamilyPnl.h"

/** The flanger's panel: the waveform selector and the HP box on the band; Rate, Delay and
    Depth over FB (with the invert toggle), Stereo and Mix. */
class FX_FlangerPnl : public FX_ChorusFamilyPnl
{
public:
    FX_FlangerPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();
};
