#pragma once

#include "panels/fx/FX_BandBackground.h"
#include "panels/fx/FX_TablePanel.h"

/** The pitch shifter's panel: tune in semitones, fine tune in cents, grain size and mix
    in two rows of two under an empty header band. */
class FX_PchShifterPnl : public FX_TablePanel
{
public:
    FX_PchShifterPnl (FxId, FxDataHandler&);

    static const FxPanelDescription& description();

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    FX_BandBackground band;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PchShifterPnl)
};
