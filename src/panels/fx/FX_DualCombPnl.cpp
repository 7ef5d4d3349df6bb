/*
 * Builds the dual comb's panel from a control table of six knobs and three switches. The
 * constructor links each delay knob's text to its Long switch and styles the three switches with
 * the shared look. Each layout pass puts the knobs in rows under a band. It then sets each switch
 * over the caption of the knob its column names, so the knobs must be placed before the switches.
 */
#include "panels/fx/FX_DualCombPnl.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
// Maps 0..1 to -100..+100: 0.75 gives "+50", 0.5 gives "0" with no sign, and 0 gives "-100".
juce::String toneText (double v) { return (v > 0.5 ? "+" : "") + juce::String (juce::roundToInt (200.0 * v) - 100); }

const UnitControl controls[] {
    UnitControl::knob ("c0", "Delay1", "Sets the delay time of the first comb filter", 0.3f),
    UnitControl::knob ("d0", "Delay2", "Sets the delay time of the second comb filter", 0.3f),
    UnitControl::knob ("e0", "FB", "Sets the feedback level", 0.5f, { UnitValueText::Rule::percentNumber }),
    UnitControl::knob ("f0", "Tone", "Controls the tone of the feedback signal", 0.5f, UnitValueText::custom (toneText)).drawnBipolar(),
    UnitControl::knob ("g0", "Gain", "Sets the output gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("h0", "Mix", "Adjusts the mix balance", 0.5f, UnitValueText::percent()),
    UnitControl::toggle ("i0", "Long", "", false),
    UnitControl::toggle ("j0", "Long", "", false),
    UnitControl::toggle ("k0", "XFB", "Cross feedback switch", false),
};

const FxPanelDescription dualComb { 0.7f, controls, FxPanelDescription::Layout::own, 0.85f };

// Each delay knob with the switch that selects its range.
constexpr const char* delayKnobs[][2] { { "c0", "i0" }, { "d0", "j0" } };
// The switches sit over these columns.
constexpr const char* switchColumns[][2] { { "i0", "c0" }, { "j0", "d0" }, { "k0", "e0" } };
} // namespace

const FxPanelDescription& FX_DualCombPnl::description() { return dualComb; }

juce::String FX_DualCombPnl::delayText (double v, bool longRange)
{
    // Seconds: 1 ms at 0 up to 35.04 ms, or 300.32 ms with the long range, on an
    // exponential curve (ln 20, 1 / 19).
    const auto low = 0.001, high = longRange ? 0.30032 : 0.03504;
    // At v = 0, exp gives 1, so s = low (1 ms). At v = 1, exp gives 20, and (20 - 1) / 19 = 1, so
    // s = high.
    const auto s = (juce::dsp::FastMathApproximations::exp (v * 2.995732273553991) - 1.0) * 0.05263157894736842 * (high - low) + low;
    // Seconds become milliseconds floored to two decimals: s = 0.0123456 gives floor(1234.56) *
    // 0.01 = "12.34 ms".
    return juce::String (std::floor (s * 100000.0) * 0.01) + " ms";
}

FX_DualCombPnl::FX_DualCombPnl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, dualComb)
{
    for (const auto& [knobKey, switchKey] : delayKnobs)
    {
        // The knob and the switch are linked through lambdas that capture raw pointers, so both
        // must live as long as the panel.
        auto* knob = getValueSlider (knobKey);
        auto* longSwitch = dynamic_cast<juce::Button*> (getControl (switchKey));
        // The text reads the switch each time it is drawn; a click redraws it.
        knob->textFromValueFunction = [longSwitch] (double v) { return delayText (v, longSwitch->getToggleState()); };
        longSwitch->onClick = [knob] { knob->repaint(); };
    }
    for (const auto& column : switchColumns)
    {
        auto& button = *dynamic_cast<juce::TextButton*> (getControl (column[0]));
        // The look is shared through a SharedResourcePointer, so the destructor must clear it from
        // these buttons before that member goes.
        button.setLookAndFeel (switchLook);
        button.getProperties().set (QoPropKey::fontSize, 0.75);
        QoLookProps::writeColour (button, QoPropKey::outlineColor, juce::Colour (0xff101010));
        button.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
        button.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
    }
}

FX_DualCombPnl::~FX_DualCombPnl()
{
    // The destructor body runs before the members are destroyed, so the buttons drop the shared
    // look while it still exists.
    for (const auto& column : switchColumns)
        getControl (column[0])->setLookAndFeel (nullptr);
}

void FX_DualCombPnl::layOutBody (juce::Rectangle<int> inner)
{
    auto A = inner;
    // The band is taken off the top for the switches. The rest, after a gap of 4 % of the band's
    // height held to 1..12 pixels, holds the six knobs.
    const auto band = removeBand (A, 0.24f, 0.14f);
    A.removeFromTop (juce::jlimit (1, 12, truncMul (band.getHeight(), 0.04f)));
    layOutKnobsInRows (A, { 3, 0.299f, 0.04f }, { "c0", "d0", "e0", "f0", "g0", "h0" });

    // The switch area is the band inset by 15 % of its height, and each switch starts a tenth of
    // that area's height lower.
    const auto switchArea = band.reduced (truncMul (band.getHeight(), 0.15f));
    const auto d = juce::jmin (truncMul (switchArea.getHeight(), 0.1f), switchArea.getHeight());
    for (const auto& column : switchColumns)
    {
        // The switch takes its x and width from the caption just placed by layOutKnobsInRows, so
        // that call must come first.
        const auto caption = getCaption (column[1])->getBounds();
        getControl (column[0])->setBounds (caption.getX(), switchArea.getY() + d, caption.getWidth(), switchArea.getHeight() - d);
    }
}
