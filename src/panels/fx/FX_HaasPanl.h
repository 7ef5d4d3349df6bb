#pragma once

#include "panels/fx/FX_TablePanel.h"

/** The Haas panel: one bipolar knob that delays the left or the right side. */
class FX_HaasPanl : public FX_TablePanel
{
public:
    FX_HaasPanl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_HaasPanl)
};
