#pragma once

#include "panels/fx/FX_DelayPanelBase.h"

/** The simple delay's panel: the delay section alone. */
class FX_SmpDLPnl : public FX_DelayPanelBase
{
public:
    FX_SmpDLPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_SmpDLPnl)
};
