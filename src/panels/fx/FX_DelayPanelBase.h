#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "panels/fx/FX_TablePanel.h"
#include "widgets/controls/TempoSyncSwitch.h"

/** Base of the six delay panels: the delay section they share, from one table. The top
    band holds the option toggles (ping-pong and REV, or in the multi-tap arrangement sync
    and clock type with REV) and the ducking controls; below it two rows of four knobs:
    sync and clock type (or Time Sprd), Time, LR Offset and FB over Input, HP, LP and Mix.
    The delay time is free or synced to the tempo (TempoSyncSwitch); Swap shows while
    ping-pong is on. A derived panel adds its own table and lays its body out around
    resizeDelayGlobalComps(). */
class FX_DelayPanelBase : public FX_TablePanel
{
public:
    FX_DelayPanelBase (FxId, FxDataHandler&, const FxPanelDescription&);
    ~FX_DelayPanelBase() override;

    // The section's controls, in their initialisation order; the multi-tap arrangement
    // restores LR Offset to 0.59 on a double-click.
    static const UnitControlTable& section (bool multiTap);
    // A knob of the delay panels, captioned in light grey on the knobs' grey.
    static UnitControl captionedKnob (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text,
                                      float captionSize = 0.92f);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void handleCommandMessage (int commandId) override;
    void paint (juce::Graphics&) override;
    void valueChanged (juce::Value&) override;

    // Lays the section out inside the area; nothing while the panel is minimised.
    void resizeDelayGlobalComps (juce::Rectangle<int> area);
    // The body inside the margin: here the section alone.
    void layOutBody (juce::Rectangle<int> inner) override;

    [[nodiscard]] bool isMultiTap() const noexcept { return multiTapLayout; }
    [[nodiscard]] const TempoSyncSwitch& getTempoSync() const noexcept { return tempoSync; }
    [[nodiscard]] const juce::Label& getDuckLabel() const noexcept { return duckLabel; }
    [[nodiscard]] juce::TextButton& getToggle (const juce::String& key) const;
    [[nodiscard]] QoModulatableKnob& getKnob (const juce::String& key) const;

protected:
    void powerChanged (bool on) override;

    // The delay section in a strip of the body as wide as 1.26455 of its height, a thin
    // separator after a gap, and the rest of the body returned for the panel's own section.
    juce::Rectangle<int> layOutBesideSecondSection (juce::Rectangle<int> inner);

    juce::DrawablePath separatorPath;

private:
    void layOutTopBand (juce::Rectangle<int> band);
    void layOutKnobRows (juce::Rectangle<int> body, int bandHeight);
    void showSwapWithPingPong();
    void styleOptionToggle (juce::TextButton&, juce::LookAndFeel&);

    const bool multiTapLayout;
    juce::SharedResourcePointer<QoCLAF_DirButton> dirButtonLook;
    juce::SharedResourcePointer<QoCLAF_SyncButton> syncButtonLook;
    juce::SharedResourcePointer<QoCLAF_SvgLabel> svgLabelLook;
    juce::Label duckLabel;
    juce::DrawablePath sectionPath;
    TempoSyncSwitch tempoSync;
    juce::Value pingPongValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DelayPanelBase)
};
