#pragma once

#include "panels/fx/FX_DynamicsPanel.h"

/** The gate's panel: threshold and ratio knobs in a left column, the curve and meter
    display on the right above the attack and release number boxes. */
class FX_GatePnl : public FX_DynamicsPanel
{
public:
    FX_GatePnl (FxId, FxDataHandler&);
    ~FX_GatePnl() override;

    static const FxPanelDescription& description();

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_GatePnl)
};
