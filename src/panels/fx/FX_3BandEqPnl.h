#pragma once

#include "panels/fx/FX_EqPanel.h"

/** The three-band equaliser's panel: its response display on top, high-pass and
    low-pass number boxes in a strip below it, and a grid of number boxes, each with
    its pair of modulation slots: the low, mid and high bands' frequencies over their
    gains. */
class FX_3BandEqPnl : public FX_EqPanel
{
public:
    FX_3BandEqPnl (FxId, FxDataHandler&);
    ~FX_3BandEqPnl() override;

    static const FxPanelDescription& description();
    // +-10.9 dB fill the height.
    static const EqResponseDisplay::Style displayStyle;

    [[nodiscard]] EqResponseDisplay& getDisplay() noexcept { return *display; }

private:
    void layOutControls (juce::Rectangle<int> area) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_3BandEqPnl)
};
