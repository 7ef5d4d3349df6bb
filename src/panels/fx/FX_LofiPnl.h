#pragma once

#include "panels/fx/FX_DisplayStripPanel.h"
#include "panels/fx/LofiDispPanel.h"

/** The lo-fi panel: sample rate, bit depth, quality and mix knobs, high-pass and
    low-pass number boxes, the character of the bit reduction beside the display of
    the unit's reduced signal. */
class FX_LofiPnl : public FX_DisplayStripPanel
{
public:
    FX_LofiPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

    [[nodiscard]] LofiDispPanel& getDisplay() noexcept { return display; }

private:
    void layOutDisplay (const FX_DisplayStripLayout&) override;
    void powerChanged (bool on) override;

    LofiDispPanel display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LofiPnl)
};
