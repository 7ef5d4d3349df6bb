#pragma once

#include "panels/fx/FX_ChorusFamilyPnl.h"

/** The phaser's panel: the waveform selector and the number of stages on the band; Rate,
    Center and Depth over FB (with the invert toggle), Stereo and Mix. */
class FX_PhaserPnl : public FX_ChorusFamilyPnl
{
public:
    FX_PhaserPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();
};
