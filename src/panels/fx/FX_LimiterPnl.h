#pragma once

#include "panels/fx/FX_TablePanel.h"

/** The limiter's narrow panel: threshold, input gain and release knobs in one column. */
class FX_LimiterPnl : public FX_TablePanel
{
public:
    FX_LimiterPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LimiterPnl)
};
