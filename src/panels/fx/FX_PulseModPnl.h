#pragma once

#include "panels/fx/FX_BoxedRowsPanel.h"

/** The pulse-modulation panel: high-pass and low-pass cut-offs in a box on top, the
    input rectifier beside the pulse width and train knobs, and amp, gain and mix knobs
    under them. */
class FX_PulseModPnl : public FX_BoxedRowsPanel
{
public:
    FX_PulseModPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

private:
    void layOutBox (juce::Rectangle<int> boxArea) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PulseModPnl)
};
