#pragma once

#include "panels/fx/FX_BoxedRowsPanel.h"

/** The overdrive and distortion panel: low, mid and high gains in a box on top, the
    drive type beside the drive knob, and gain and mix knobs under them. */
class FX_OdDistPnl : public FX_BoxedRowsPanel
{
public:
    FX_OdDistPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

private:
    void layOutBox (juce::Rectangle<int> boxArea) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_OdDistPnl)
};
