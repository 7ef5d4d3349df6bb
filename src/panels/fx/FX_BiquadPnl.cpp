/*
 * Builds the biquad filter panel: a filter type button and Cutoff, Q and Gain knobs on the shared
 * filter-unit panel. Gain and its caption are enabled only while the unit is on and the type index
 * is at or past firstShelfType. Type changes, power changes and parameter setup each re-check
 * this.
 */
#include "panels/fx/FX_BiquadPnl.h"

#include <cmath>

namespace
{
// Hundredths of the Q, cut: 0.1 at 0, 0.9 at 0.5, 10 at 1.
juce::String qText (double v) { return juce::String (std::floor (100.0 * FX_BiquadPnl::qOf (v)) * 0.01); }

const UnitControl controls[] {
    UnitControl::own ("f0", "Selects the filter type", 0.0f, 0.0, BiquadModeButton::numTypes - 1, 1.0),
    UnitControl::knob ("c0", "Cutoff", "Sets the cutoff frequency", 0.5f, UnitValueText::audioFrequency()),
    UnitControl::knob ("d0", "Q", "Sets the q factor", 0.5f, UnitValueText::custom (qText)),
    UnitControl::knob ("e0", "Gain", "Sets the gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
};

const FxPanelDescription biquad { 0.85f, controls, FxPanelDescription::Layout::own, 0.9f, 0.55f };
} // namespace

const FxPanelDescription& FX_BiquadPnl::description() { return biquad; }

// 0.1 + 9.9 (128^v - 1) / 127, in the unit's own constants.
double FX_BiquadPnl::qOf (double v) { return (std::exp (4.852030263919617 * v) - 1.0) * 0.07803149606299213 + 0.1; }

FX_BiquadPnl::FX_BiquadPnl (FxId id, FxDataHandler& data)
    : FX_FilterUnitPanel (id, data, biquad, FxFilterDispPanel::biquad, std::make_unique<BiquadModeButton>())
{
    // Each type change re-checks whether Gain applies.
    modeButton->onIndexChanged = [this] { filterTypeChanged(); };
}

void FX_BiquadPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    FX_FilterUnitPanel::prepareParams (rackTree, attacher);
    // Runs after the base setup, so Gain starts in the state that fits the loaded type.
    filterTypeChanged();
}

bool FX_BiquadPnl::takesGain() const { return modeButton->getCurWaveformIndex() >= BiquadModeButton::firstShelfType; }

void FX_BiquadPnl::filterTypeChanged()
{
    // A type change while the unit is off leaves Gain disabled with the rest.
    const auto enabled = isUnitOn() && takesGain();
    getCaption ("e0")->setEnabled (enabled);
    getControl ("e0")->setEnabled (enabled);
}

void FX_BiquadPnl::powerChanged (bool on)
{
    FX_FilterUnitPanel::powerChanged (on);
    // Runs after the base, so its choice for Gain is the last one made.
    filterTypeChanged();
}

void FX_BiquadPnl::setCfReso (std::pair<float, float> values)
{
    setKnob ("c0", values.first);
    // The first value always goes to Cutoff; the second goes to Gain for types that take it, and
    // to Q otherwise.
    setKnob (takesGain() ? "e0" : "d0", values.second);
}
