#pragma once

#include "panels/fx/FX_DelayPanelBase.h"

/** The multi-tap delay's panel: the delay section in its multi-tap arrangement, with
    Time Sprd, the spread of the tap times, beside the time knob. */
class FX_MTapDLPnl : public FX_DelayPanelBase
{
public:
    FX_MTapDLPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

private:
    void powerChanged (bool on) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MTapDLPnl)
};
