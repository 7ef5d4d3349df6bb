#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "panels/fx/FX_ReverbPanelBase.h"
#include "widgets/controls/ClockTypeButton2.h"
#include "widgets/controls/ModVerbModButton.h"
#include "widgets/controls/TempoSyncSwitch.h"

/** The tremolo reverb's panel: the reverb section, and a tremolo column with where the
    tremolo acts ("Pre" or "Post" the reverb), a tempo-sync toggle and clock type, over
    its rate and depth knobs. With sync on, a knob of note divisions takes the rate
    knob's place. */
class FX_TremVerbPnl : public FX_ReverbPanelBase
{
public:
    FX_TremVerbPnl (FxId, FxDataHandler&);
    ~FX_TremVerbPnl() override;

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void handleCommandMessage (int commandId) override;

    [[nodiscard]] ModVerbModButton& getPrePost() { return prePost; }
    [[nodiscard]] ClockTypeButton2& getClockType() { return clockType; }
    [[nodiscard]] juce::TextButton& getSyncToggle() { return syncToggle; }

private:
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;
    void layOutSide (juce::Rectangle<int> box, int stripHeight, const KnobRows&) override;

    juce::SharedResourcePointer<QoCLAF_SyncButton> syncLook;
    ModVerbModButton prePost;
    ClockTypeButton2 clockType { false };
    juce::TextButton syncToggle { "sync" };
    // The division knob with the clock type in the rate knob's place while synced.
    TempoSyncSwitch tempoSync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TremVerbPnl)
};
