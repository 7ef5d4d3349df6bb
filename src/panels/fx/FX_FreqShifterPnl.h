#pragma once

#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "panels/fx/FX_BandBackground.h"
#include "panels/fx/FX_TablePanel.h"
#include "widgets/controls/PairOfModKnobs.h"

/** The frequency shifter's panel: shift, fine shift, left-right offset and mix in two
    rows of two, under a band that balances the lower and the upper sideband with a
    slider between a "Down" and an "Up" icon, modulated through a pair of slots. */
class FX_FreqShifterPnl : public FX_TablePanel
{
public:
    FX_FreqShifterPnl (FxId, FxDataHandler&);
    ~FX_FreqShifterPnl() override;

    static const FxPanelDescription& description();

    juce::Slider& getSidebandSlider() noexcept { return sideband; }
    PairOfModKnobs& getSidebandSlots() noexcept { return sidebandSlots; }
    const juce::Component& getBandBackground() const noexcept { return band; }

private:
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;
    void powerChanged (bool on) override;
    void layOutBody (juce::Rectangle<int> inner) override;

    juce::SharedResourcePointer<QoCLAF_SvgLabel> iconLook;
    juce::SharedResourcePointer<QoCLAF_HoriSlider> sliderLook;
    juce::Label sidebandCaption, downIcon, upIcon;
    PairOfModKnobs sidebandSlots;
    juce::Slider sideband;
    FX_BandBackground band;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FreqShifterPnl)
};
