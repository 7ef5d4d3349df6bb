#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "panels/fx/FX_BandBackground.h"
#include "panels/fx/FX_TablePanel.h"
#include "panels/fx/TrePanWaveDispPanel.h"
#include "widgets/controls/ClockTypeButton2.h"
#include "widgets/controls/TrePanWaveButton.h"

/** The tremolo / auto-pan panel: a strip with the tempo-sync toggle over the clock type,
    the wave selector and the wave display, over rate, depth, shape, start phase,
    left-right offset and gain. With sync on, a note-division knob takes the rate knob's
    place and the clock type shows. */
class FX_TrePanPnl : public FX_TablePanel, private juce::Timer
{
public:
    FX_TrePanPnl (FxId, FxDataHandler&);
    ~FX_TrePanPnl() override;

    static const FxPanelDescription& description();

    // Shows the division knob and the clock type, or the rate knob, as sync stands.
    void syncButtonClicked();

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void valueChanged (juce::Value&) override;

    TrePanWaveButton& getWaveSelector() noexcept { return waveSelector; }
    ClockTypeButton2& getClockType() noexcept { return clockType; }
    TrePanWaveDispPanel& getDisplay() noexcept { return display; }

    // The sync-time knob's text: its slider's current division and the clock type.
    [[nodiscard]] juce::String divisionText() const;

    static constexpr int syncRefreshMs = 150, clockRefreshMs = 100;

private:
    void bindOwnControls (QoParamAttacher&) override;
    void powerChanged (bool on) override;
    void layOutBody (juce::Rectangle<int> inner) override;
    void timerCallback() override;

    juce::SharedResourcePointer<QoCLAF_SyncButton> syncLook;
    FX_BandBackground displayBackground;
    TrePanWaveDispPanel display;
    ClockTypeButton2 clockType { false };
    TrePanWaveButton waveSelector;
    juce::TextButton& syncToggle;
    juce::Slider& syncTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TrePanPnl)
};
