#pragma once

#include "panels/fx/FX_TablePanel.h"

/** The utility's panel: gain, pan and stereo width knobs in one column. */
class FC_UtilityPanl : public FX_TablePanel
{
public:
    FC_UtilityPanl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FC_UtilityPanl)
};
