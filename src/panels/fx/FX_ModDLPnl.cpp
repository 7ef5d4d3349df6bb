/*
 * Describes the modulated delay's controls as a table and builds the panel on the two-section
 * delay base, with a centred "Modulation" section look. The fourth knob, "s0", is disabled in the
 * constructor and again after every power change. The override disables it only after the base
 * handler has run, so that handler's enabling of knobs never leaves it active.
 */
#include "panels/fx/FX_ModDLPnl.h"

#include "panels/fx/DelayValueTexts.h"

namespace
{
const UnitControl controls[] {
    // 0.05 Hz at 0 to 20 Hz at 1: the constants are ln 300 and 1996 / 299.
    FX_DelayPanelBase::captionedKnob ("p0", "Rate", "Sets the modulation speed", 0.367313f, UnitValueText::rateHz (5.703782474656201, 6.6755852842809364, 5.0)),
    FX_DelayPanelBase::captionedKnob ("q0", "Depth", "Sets the modulation depth", 0.5f, UnitValueText::custom (DelayValueTexts::depth)),
    FX_DelayPanelBase::captionedKnob ("r0", "Stereo", "Sets the stereo width", 0.5f, { UnitValueText::Rule::percentFloor }),
    FX_DelayPanelBase::captionedKnob ("s0", "----", "", 0.5f, UnitValueText::custom (DelayValueTexts::blank)).withBindingDefault (0.8f),
};

const FxPanelDescription modulatedDelay { 0.75f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.91f, 0.65f,
                                          0.7f,  &FX_DelayPanelBase::section (false) };

const FX_TwoSectionDelayPnl::SectionLook modulation { "Modulation", 0.71f, juce::Justification::centred, 0.16f };
} // namespace

const FxPanelDescription& FX_ModDLPnl::description() { return modulatedDelay; }

// The base constructor has already built the knobs from the table, so `getKnob` can find "s0"
// here.
FX_ModDLPnl::FX_ModDLPnl (FxId id, FxDataHandler& data) : FX_TwoSectionDelayPnl (id, data, modulatedDelay, modulation) { getKnob ("s0").setEnabled (false); }

void FX_ModDLPnl::powerChanged (bool on)
{
    FX_TwoSectionDelayPnl::powerChanged (on);
    // The fourth knob drives nothing; its caption follows the power like the others.
    getKnob ("s0").setEnabled (false);
}
