#pragma once

#include "panels/fx/FX_ReverbPanelBase.h"

/** The reverb's panel: the reverb section alone, across the whole body. */
class FX_ReverbPnl : public FX_ReverbPanelBase
{
public:
    FX_ReverbPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ReverbPnl)
};
