#pragma once

#include "panels/fx/FX_TwoSectionDelayPnl.h"

/** The resonator delay's panel: the delay section and the resonator, with its power,
    Note, Fine, Decay and Color. */
class FX_ResoDLPnl : public FX_TwoSectionDelayPnl
{
public:
    FX_ResoDLPnl (FxId, FxDataHandler&);
    ~FX_ResoDLPnl() override;

    static const FxPanelDescription& description();

private:
    void layOutHeader (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ResoDLPnl)
};
