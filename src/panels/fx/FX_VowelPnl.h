#pragma once

#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "panels/fx/FX_TablePanel.h"
#include "widgets/controls/VowelModeButton.h"

/** The formant filter's panel: a vowel box on top (the Vowel knob, or with "Morph" on
    three vowel number boxes and a morph slider with its two modulation slots), the
    voice character (men, women, children) below it, and the Smooth, Gain and Mix knobs.
    The view follows the Morph toggle whatever changed it: a click, an undo, a preset. */
class FX_VowelPnl : public FX_TablePanel
{
public:
    FX_VowelPnl (FxId, FxDataHandler&);
    ~FX_VowelPnl() override;

    static const FxPanelDescription& description();

    // Lays the panel out again for the Morph toggle's view.
    void morphButtonClicked();

    [[nodiscard]] VowelModeButton& getCharacterSelector() noexcept { return character; }

private:
    void layOutBody (juce::Rectangle<int> inner) override;
    void powerChanged (bool on) override { character.setEnabled (on); }
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;
    [[nodiscard]] bool isMorphOn() const;

    juce::SharedResourcePointer<QoCLAF_DirButton> morphLook;
    juce::SharedResourcePointer<QoCLAF_HoriSlider> sliderLook;
    juce::DrawablePath boxes;
    VowelModeButton character;
    bool morphShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_VowelPnl)
};
