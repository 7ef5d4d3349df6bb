#pragma once

#include "panels/fx/FX_ReverbPanelBase.h"
#include "widgets/controls/ModVerbModButton.h"

/** The modulated reverb's panel: the reverb section, and a column with where the
    modulation acts ("Input" or "Tail") over its rate and depth knobs. */
class FX_ModVerbPnl : public FX_ReverbPanelBase
{
public:
    FX_ModVerbPnl (FxId, FxDataHandler&);

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

    [[nodiscard]] ModVerbModButton& getModPosition() { return modPosition; }

private:
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;
    void layOutSide (juce::Rectangle<int> box, int stripHeight, const KnobRows&) override;

    ModVerbModButton modPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ModVerbPnl)
};
