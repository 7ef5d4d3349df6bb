/*
 * Builds the multi-tap delay on the delay base with one extra captioned knob, Time Sprd, in the
 * base's multi-tap section. The knob component is renamed, and its caption stays enabled whatever
 * the power state.
 */
#include "panels/fx/FX_MTapDLPnl.h"

#include "panels/fx/DelayValueTexts.h"

namespace
{
const UnitControl controls[] {
    FX_DelayPanelBase::captionedKnob ("p0", "Time Sprd", "", 0.1f, UnitValueText::custom (DelayValueTexts::timeSpread)),
};

const FxPanelDescription multiTapDelay { 0.76f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.91f, 0.65f,
                                         0.7f,  &FX_DelayPanelBase::section (true) };
} // namespace

const FxPanelDescription& FX_MTapDLPnl::description() { return multiTapDelay; }

// Only the knob component's name changes; the caption keeps its table text.
FX_MTapDLPnl::FX_MTapDLPnl (FxId id, FxDataHandler& data) : FX_DelayPanelBase (id, data, multiTapDelay) { getKnob ("p0").knob.setName ("Sprd"); }

void FX_MTapDLPnl::powerChanged (bool on)
{
    // The base call runs first; the caption is then re-enabled in case the base disabled it.
    FX_DelayPanelBase::powerChanged (on);
    // Only the knob follows the power; its caption stays lit.
    getCaption ("p0")->setEnabled (true);
}
