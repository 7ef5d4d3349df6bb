#pragma once

#include "panels/fx/FX_TablePanel.h"

/** The bass-mono panel: the frequency below which the signal becomes mono, and that mono part's gain. */
class FX_BassMonoPanl : public FX_TablePanel
{
public:
    FX_BassMonoPanl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BassMonoPanl)
};
