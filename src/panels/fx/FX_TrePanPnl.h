#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "panels/fx/FX_BandBackground.h"
#include "panels/fx/FX_TablePanel.h"
#include "panels/fx/TrePanWaveDispPanel.h"
#include "widgets/controls/TempoSyncSwitch.h"
#include "widgets/controls/TrePanWaveButton.h"

/** The tremolo / auto-pan panel: a strip with the tempo-sync toggle over the clock type,
    the wave selector and the wave display, over rate, depth, shape, start phase,
    left-right offset and gain. With sync on, a note-division knob takes the rate knob's
    place and the clock type shows (TempoSyncSwitch). */
class FX_TrePanPnl : public FX_TablePanel
{
public:
    FX_TrePanPnl (FxId, FxDataHandler&);
    ~FX_TrePanPnl() override;

    static const FxPanelDescription& description();

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;

    TrePanWaveButton& getWaveSelector() noexcept { return waveSelector; }
    TrePanWaveDispPanel& getDisplay() noexcept { return display; }

private:
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;
    void powerChanged (bool on) override;
    void layOutBody (juce::Rectangle<int> inner) override;

    juce::SharedResourcePointer<QoCLAF_SyncButton> syncLook;
    FX_BandBackground displayBackground;
    TrePanWaveDispPanel display;
    TrePanWaveButton waveSelector;
    juce::TextButton& syncToggle;
    ClockTypeButton2& clockType;
    TempoSyncSwitch tempoSync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TrePanPnl)
};
