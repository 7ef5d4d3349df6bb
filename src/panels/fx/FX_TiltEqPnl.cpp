/*
 * Defines the tilt equaliser's control table and panel. The EQ base builds the display from the
 * handler's tilt data and places the high- and low-pass boxes "f0" and "g0". A position chosen on
 * the display is written to the Center and Tilt knobs inside one scoped undo step. The Center,
 * Tilt and Q knobs are laid out here as one centred row, each under its caption.
 */
#include "panels/fx/FX_TiltEqPnl.h"

#include "data/FxDataHandler.h"
#include "foundation/QoLayoutMath.h"

namespace
{
const UnitControl controls[] {
    UnitControl::knob ("c0", "Center", "Sets the center frequency", 0.5f, UnitValueText::fineFrequencyHz (5.989807601087531, 3.4028626609812167)),
    UnitControl::knob ("d0", "Tilt", "Controls the tilt", 0.5f, UnitValueText::tiltDb (12.0)).drawnBipolar(),
    UnitControl::knob ("e0", "Q", "Sets the q factor", 0.5f, UnitValueText::hundredths (1.0, 52.0, 38.0, "")),
    FX_EqPanel::highPassBox ("f0", UnitValueText::highPassCut (20.0, 1000.1)),
    FX_EqPanel::lowPassBox ("g0", UnitValueText::lowPassCut (500.1, 21000.0)),
};

const FxPanelDescription tiltEq { 0.85f, controls, FxPanelDescription::Layout::own, 0.9f, 0.55f };
} // namespace

const FxPanelDescription& FX_TiltEqPnl::description() { return tiltEq; }

FX_TiltEqPnl::FX_TiltEqPnl (FxId id, FxDataHandler& data)
    : FX_EqPanel (id, data, tiltEq, { 0.43f, 0.41f, 0.43f }, "f0", "g0",
                  [&data] (const QoRackUnitPanelBase& owner) { return std::make_unique<TiltEqDispPanel> (owner, data.tiltEqData); })
{
    getDisplay().onPositionChosen = [this] (float centre, float tilt)
    {
        // Both knob writes in setCfReso happen while this scoped step of undoSteps lives.
        const QoUndoSteps::ScopedStep step (undoSteps);
        setCfReso ({ centre, tilt });
    };
}

FX_TiltEqPnl::~FX_TiltEqPnl() = default;

void FX_TiltEqPnl::setCfReso (std::pair<float, float> centreAndTilt)
{
    // A key whose control is not a QoModulatableKnob is skipped; each value goes through
    // setKnobVal with index 0.
    for (const auto& [key, value] : { std::pair { "c0", centreAndTilt.first }, std::pair { "d0", centreAndTilt.second } })
        if (auto* knob = dynamic_cast<QoModulatableKnob*> (getControl (key)))
            knob->setKnobVal (0, value);
}

void FX_TiltEqPnl::layOutControls (juce::Rectangle<int> area)
{
    const auto W = area.getWidth(), K = truncPart (area.getHeight(), 0.99f), top = area.getY();
    const auto KW = truncMul (W, 0.31f), G = truncMul (W, 0.033f);
    const auto T = truncPart (K, 0.28f);
    // The gap under each caption is a tenth of T held to 1..8 px, and never above T, so the
    // caption height T - t stays at least 0: T 30 gives 3, T 200 gives 8, T 0 gives 0.
    const auto t = juce::jmin (juce::jlimit (1, 8, truncMul (T, 0.1f)), T);
    // This centres three knobs and two gaps in the width. For example, W 300 with KW 93 and G 9
    // leaves 3 px, so x starts 1 px in.
    auto x = area.getX() + (int) (0.5 * (W - 3 * KW - 2 * G));
    for (const auto* key : { "c0", "d0", "e0" })
    {
        getCaption (key)->setBounds (x, top, KW, T - t);
        getControl (key)->setBounds (x, top + T, KW, K - T);
        x += KW + G;
    }
}
