#pragma once

#include "panels/fx/FX_ChorusFamilyPnl.h"

/** The barber-pole flanger's panel: the sweep direction (falling or rising) and the HP box
    on the band; Rate, Depth and FB (with the invert toggle) over Stereo, the bipolar Gain
    and Mix. */
class FX_BBPFlangerPnl : public FX_ChorusFamilyPnl
{
public:
    FX_BBPFlangerPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();
};
