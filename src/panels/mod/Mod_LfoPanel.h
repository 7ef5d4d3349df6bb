#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "panels/mod/LfoCtrlButtonPanel.h"
#include "panels/mod/LfoWaveDispPanel.h"
#include "panels/mod/Mod_LfoExpansionPanel.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "widgets/controls/LFO_WaveformButton.h"
#include "widgets/controls/RateCtrlPanel.h"

/** The panel of one LFO unit: waveform, rate (free or synced), the four output switches
    and, shown on demand, start phase, offset, smoothing and level, over a display of the
    resulting wave with a dot that follows the running LFO. */
class Mod_LfoPanel : public Mod_UnitPanelBase, public LfoDrawParamsSource
{
public:
    static constexpr float collapsedWidthFactor = 0.7537699937820435f;
    static constexpr float expandedWidthFactor = 1.135f;

    Mod_LfoPanel (ModId, ModDataHandler&);
    ~Mod_LfoPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void onoffButtonStateChange() override;
    [[nodiscard]] float getWidthFactor() const override;
    void valueChanged (juce::Value&) override;

    // The wave is drawn again within 10 ms.
    void dispParamsChanged() { display.requestRedraw(); }
    // The display's centre line follows the bipolar switch.
    void bipolarStateChanged() { display.updateBgPath(); }
    [[nodiscard]] LfoDrawParams getPramStatesForDrawPath() const override;

    void resized() override;

    LfoWaveDispPanel display;
    RateCtrlPanel rateCtrl;
    LfoCtrlButtonPanel switches;
    juce::TextButton showButton;
    LFO_WaveformButton waveformButton { true };
    Mod_LfoExpansionPanel expansion;

private:
    [[nodiscard]] bool isExpanded() const { return showButton.getToggleState(); }

    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> showButtonLook;
    juce::DrawablePath separator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_LfoPanel)
};
