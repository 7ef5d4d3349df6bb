#pragma once

#include "panels/fx/FX_TwoSectionDelayPnl.h"

/** The grain delay's panel: the delay section and the grain shifter, with its power, the
    A/B choice of shifting the output or the feedback, Tune, Fine, Length and Pitch Rnd. */
class FX_GrnDLPnl : public FX_TwoSectionDelayPnl
{
public:
    FX_GrnDLPnl (FxId, FxDataHandler&);
    ~FX_GrnDLPnl() override;

    static const FxPanelDescription& description();

private:
    void layOutHeader (juce::Rectangle<int> inner) override;

    juce::SharedResourcePointer<QoCLAF_AbButton> abButtonLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_GrnDLPnl)
};
