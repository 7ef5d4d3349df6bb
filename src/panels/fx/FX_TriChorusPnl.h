#pragma once

#include "panels/fx/FX_ChorusFamilyPnl.h"

/** The three-voice chorus's panel: HP and LP boxes on the band; the modulation depths of
    the left, centre and right voices over Rate, Stereo and Mix. */
class FX_TriChorusPnl : public FX_ChorusFamilyPnl
{
public:
    FX_TriChorusPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();
};
