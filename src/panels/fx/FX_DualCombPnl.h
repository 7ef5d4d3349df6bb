#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "panels/fx/FX_TablePanel.h"

/** The dual comb's panel: two delay knobs, feedback, tone, gain and mix in the knob
    grid, and in the band above them a "Long" switch over each delay knob, which selects
    the range that knob's time is shown over, and the cross-feedback switch over FB. */
class FX_DualCombPnl : public FX_TablePanel
{
public:
    FX_DualCombPnl (FxId, FxDataHandler&);
    ~FX_DualCombPnl() override;

    static const FxPanelDescription& description();

    // The text of a delay knob at v, over the short or the long range.
    static juce::String delayText (double v, bool longRange);

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    juce::SharedResourcePointer<QoCLAF_DirButton> switchLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DualCombPnl)
};
