#pragma once

#include "panels/fx/FX_DelayPanelBase.h"
#include "widgets/controls/FxFilterDispPanel.h"

/** The filter delay's panel: the delay section, with its high-pass knob out of use and
    its low-pass knob's place taken by the output gain, beside the band filter's response
    display (whose handle sets Freq and Width) over the Freq and Width knobs. */
class FX_FilterDLPnl : public FX_DelayPanelBase
{
public:
    FX_FilterDLPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

    // The display's handle: frequency and width, each 0 .. 1.
    void setCfReso (std::pair<float, float> values);
    void layOutBody (juce::Rectangle<int> inner) override;

    [[nodiscard]] FxFilterDispPanel& getDisplay() noexcept { return filterDisp; }

private:
    void powerChanged (bool on) override;

    FxFilterDispPanel filterDisp;
    juce::DrawablePath dispBgPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FilterDLPnl)
};
