/*
 * Describes the lo-fi unit as a table of four knobs, high-pass and low-pass rows and a three-way
 * character selector. It builds the panel on the display-strip base with the given strip
 * proportions. The panel adds its own display of the unit, sizes it to the layout's display area
 * and shows it only while the unit is on.
 */
#include "panels/fx/FX_LofiPnl.h"

namespace
{
const QoSelectorButtons::Choice characters[] {
    { "1", "Selects the sound character of the bit reduction process" },
    { "2", "Selects the sound character of the bit reduction process" },
    { "3", "Selects the sound character of the bit reduction process" },
};

// 100 x 441.01^v Hz: 100 Hz to 44.1 kHz.
constexpr auto sampleRateText = UnitValueText::frequencyHz (6.089067550926716, 4.605170185988092);

const UnitControl controls[] {
    UnitControl::knob ("c0", "SR", "Sets the sampling rate", 1.0f, sampleRateText),
    UnitControl::knob ("d0", "Bit", "Sets the bit depth", 1.0f, UnitValueText::steps (15.5, 1.0, " Bit")),
    UnitControl::knob ("e0", "Quality", "Sets the the quality of the bit reduction", 1.0f, { UnitValueText::Rule::percentFloor }),
    UnitControl::knob ("f0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    FX_DisplayStripPanel::highPass ("g0"),
    FX_DisplayStripPanel::lowPass ("h0"),
    UnitControl::selector ("i0", characters, 0.78f, 0.32f),
};

const FxPanelDescription lofi { 0.85f, controls, FxPanelDescription::Layout::own, 0.82f, 0.55f };
} // namespace

const FxPanelDescription& FX_LofiPnl::description() { return lofi; }

FX_LofiPnl::FX_LofiPnl (FxId id, FxDataHandler& data) : FX_DisplayStripPanel (id, data, lofi, { 0.143f, 0.41f, 0.4f, 0.23f, 4 }), display (*this, data)
{
    // Above the dark ground, under every control.
    addAndMakeVisible (display);
    // The display goes to the back first and the background after it, so the background ends up
    // lowest with the display just above it.
    display.toBack();
    background.toBack();
}

void FX_LofiPnl::layOutDisplay (const FX_DisplayStripLayout& layout) { display.setBounds (layout.displayArea()); }

void FX_LofiPnl::powerChanged (bool on) { display.setVisible (on); }
