#pragma once

#include "panels/fx/FX_ChorusFamilyPnl.h"

/** The vibrato's panel: HP and LP boxes on the band, both fully open by default; Rate and
    Depth over Stereo and the bipolar Gain, in two columns. */
class FX_VibratoPnl : public FX_ChorusFamilyPnl
{
public:
    FX_VibratoPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();
};
