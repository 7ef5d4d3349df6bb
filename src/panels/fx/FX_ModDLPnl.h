#pragma once

#include "panels/fx/FX_TwoSectionDelayPnl.h"

/** The modulated delay's panel: the delay section and its modulation, Rate, Depth and
    Stereo, beside a fourth knob that drives nothing and stays disabled. */
class FX_ModDLPnl : public FX_TwoSectionDelayPnl
{
public:
    FX_ModDLPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

private:
    void powerChanged (bool on) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ModDLPnl)
};
