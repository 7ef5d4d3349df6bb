/*
 * Builds the TrePan panel from a table and lays it out. A top strip holds sync over the clock
 * type, the wave selector and the display; below it sit two rows of three knobs. The wave selector
 * is the panel's own widget, adopted for "h0" and bound through bindOwnControl. The free rate knob
 * "c0" and the division knob "k0" share one place and are handed to a TempoSyncSwitch. That switch
 * is attached after the base binds the controls. The display is visible only while the unit is on.
 */
#include "panels/fx/FX_TrePanPnl.h"

#include "foundation/QoLayoutMath.h"
#include "plugin/QoParamAttacher.h"

namespace
{
// "k0" holds an index into this list, 0 to 8, so its default 4 shows "1/4".
const char* const divisions[] { "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
constexpr UnitValueText plainNumber { UnitValueText::Rule::percentNumber };

// Initialised in this order: the wave, sync, the clock type and the division knob, then
// the knobs of the grid.
const UnitControl controls[] {
    // The wave's value is a button index, 0 to numButtons - 1 in steps of 1.
    UnitControl::own ("h0", "", 0.0f, 0.0, TrePanWaveButton::numButtons - 1, 1.0),
    UnitControl::toggle ("i0", "sync", "BPM sync", true),
    UnitControl::clockType ("j0", 0.0f),
    // A unit preset brings the division knob's modulation with it.
    UnitControl::knob ("k0", "", "", 4.0f).withRange (0.0, (double) std::size (divisions) - 1, 1.0).slotsLoadFromPresets(),
    // ln 96 and 1996 / 95: 0.05 Hz to 20 Hz.
    UnitControl::knob ("c0", "Rate", "Sets the modulation speed", 0.5f, UnitValueText::rateHz (4.564348191467836, 21.010526315789473, 5.0)),
    UnitControl::knob ("d0", "Depth", "Sets the modulation depth", 1.0f, UnitValueText::percent()),
    UnitControl::knob ("e0", "StartPos", "Controls the start phase of the modulation signal", 0.0f, plainNumber),
    UnitControl::knob ("f0", "L-R Ofst", "Controls the offset of modulation signal between left and right", 0.0f, plainNumber),
    UnitControl::knob ("g0", "Shape", "Controls the shape of the modulation signal", 0.0f, plainNumber),
    UnitControl::knob ("l0", "Gain", "Sets output gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
};

// Title 0.85 and caption 0.88; the knob and number box font sizes keep their defaults.
const FxPanelDescription trePan { 0.85f, UnitControlTable (controls, UnitInitOrder::tableOrder), FxPanelDescription::Layout::own, 0.88f };
} // namespace

const FxPanelDescription& FX_TrePanPnl::description() { return trePan; }

// Preconditions: "i0" must be built as a TextButton and "j0" as a clock type, since both are
// dereferenced. tempoSync gets "c0" as the free control and "k0" with the division text.
FX_TrePanPnl::FX_TrePanPnl (FxId id, FxDataHandler& data)
    : FX_TablePanel (id, data, trePan), displayBackground (colorTheme->displayBgColor), display (*this, data),
      syncToggle (*dynamic_cast<juce::TextButton*> (getControl ("i0"))), clockType (*getClockType ("j0")),
      tempoSync ({ syncToggle, *getControl ("c0"), *getControl ("k0"), *getValueSlider ("k0"), clockType }, UnitValueText::division (divisions))
{
    const auto& t = *colorTheme;
    addAndMakeVisible (displayBackground);
    displayBackground.toBack();
    addAndMakeVisible (display);

    clockType.setBgColor (t.unitBodyColor);
    clockType.fxPanelColorFlag();

    addAndMakeVisible (waveSelector);
    // After adopt, the builder shows the selector and enables it with the power; its value is
    // bound later in bindOwnControl.
    adopt ("h0", waveSelector);

    syncToggle.setLookAndFeel (syncLook);
    QoSelectorButtons::setFxPanelColours (syncToggle, t);
    getValueSlider ("k0")->setName ("STime");
}

// The toggle belongs to the base's table and outlives syncLook.
FX_TrePanPnl::~FX_TrePanPnl() { syncToggle.setLookAndFeel (nullptr); }

void FX_TrePanPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    FX_TablePanel::prepareParams (rackTree, attacher);
    // Attached only after the base has bound every control.
    tempoSync.attach();
}

void FX_TrePanPnl::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    waveSelector.prepareParams (unitTree, attacher, paramId (row.key).toString());
}

void FX_TrePanPnl::handleCommandMessage (int commandId)
{
    if (! tempoSync.handleCommand (commandId))
        FX_TablePanel::handleCommandMessage (commandId);
}

// The display follows the power; the builder enables the other controls.
void FX_TrePanPnl::powerChanged (bool on) { display.setVisible (on); }

void FX_TrePanPnl::resized()
{
    // The display re-checks its polling after each layout.
    FX_TablePanel::resized();
    // A minimise changes no visibility the display could see.
    display.updatePolling();
}

void FX_TrePanPnl::layOutBody (juce::Rectangle<int> inner)
{
    auto A = inner;
    auto strip = removeBand (A, 0.26f, 0.12f);
    const auto S = strip.getHeight();

    // The left column is 1.15 S wide, with the clock type in its bottom 0.55 S (top 16% trimmed)
    // and sync above. For example, S 100 gives a column 115 wide and a clock cell 55 tall.
    auto left = strip.removeFromLeft (truncMul (S, 1.15f));
    strip.removeFromLeft (truncMul (S, 0.08f));
    auto clockCell = left.removeFromBottom (truncMul (S, 0.55f));
    clockType.setBounds (clockCell.withTrimmedTop (truncMul (clockCell.getHeight(), 0.16f)));
    syncToggle.setBounds (left.reduced (truncMul (left.getWidth(), 0.07f), 0));

    // The wave selector is a square S on a side.
    waveSelector.setBounds (strip.removeFromLeft (S));
    strip.removeFromLeft (truncMul (S, 0.1f));
    // The background covers the rest of the strip, and the display sits 0.06 S inside it.
    displayBackground.place (strip);
    display.setBounds (strip.reduced (truncMul (S, 0.06f)));

    // The gap under the strip is 5% of S, held to 1..12 px: S 400 gives 12, and S 10 gives 1.
    A.removeFromTop (juce::jlimit (1, 12, truncMul (S, 0.05f)));
    layOutKnobsInRows (A, { 3, 0.299f, 0.04f }, { "c0", "d0", "g0", "e0", "f0", "l0" });
    // This must follow the rows: k0 copies the bounds just set for c0, so the two share one cell.
    getControl ("k0")->setBounds (getControl ("c0")->getBounds());
}
