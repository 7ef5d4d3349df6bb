#pragma once

#include "panels/fx/FX_FilterUnitPanel.h"

/** The ladder filter's panel: three filter types with a Smooth box beside them, and
    Cutoff, Reso and Drive knobs. The handle's height always sets Reso. */
class FX_LadderPnl : public FX_FilterUnitPanel
{
public:
    FX_LadderPnl (FxId, FxDataHandler&);
    ~FX_LadderPnl() override;

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

    void setCfReso (std::pair<float, float> values) override;

private:
    void layOutTypeBand (juce::Rectangle<int> box, int displayHeight, juce::Path& boxes) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LadderPnl)
};
