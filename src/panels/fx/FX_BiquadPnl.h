#pragma once

#include "panels/fx/FX_FilterUnitPanel.h"

/** The biquad filter's panel: seven filter types and Cutoff, Q and Gain knobs. Gain only
    acts on the shelf and bell types, so it is enabled for those alone, and the handle's
    height sets Gain for them and Q for the others. */
class FX_BiquadPnl : public FX_FilterUnitPanel
{
public:
    FX_BiquadPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();
    // The Q a knob value stands for, 0.1 to 10.
    static double qOf (double v);

    void setCfReso (std::pair<float, float> values) override;
    // Enables the Gain caption and knob for a shelf or bell type while the unit is on.
    void filterTypeChanged();

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

private:
    void powerChanged (bool on) override;
    [[nodiscard]] bool takesGain() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BiquadPnl)
};
