#pragma once

#include "panels/fx/FX_TablePanel.h"

/** The envelope shaper's narrow panel: attack, sustain and mix knobs in one column. */
class FX_EnvShaperPnl : public FX_TablePanel
{
public:
    FX_EnvShaperPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_EnvShaperPnl)
};
