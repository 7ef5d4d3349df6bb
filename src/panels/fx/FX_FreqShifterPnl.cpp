/*
 * Builds the frequency shifter panel from a control table whose value texts come from the local
 * functions. One own control, the sideband balance, is drawn as a horizontal slider in a band with
 * a caption, two icons and a pair of modulation slots. bindOwnControl attaches both the slider and
 * the slots to the g0 row, and powerChanged dims the band's parts. layOutBody places the band at
 * the top and the four knobs in two rows below it.
 */
#include "panels/fx/FX_FreqShifterPnl.h"

#include "foundation/QoLayoutMath.h"
#include "plugin/QoParamAttacher.h"

namespace
{
// The distance y (0 to 1) of v from the centre, and the side's sign.
struct Bipolar
{
    // Exactly 0.5 falls on the lower side with y = 0, and every caller returns early for that
    // value. For example, v = 0.75 gives y = 0.5 with "+", and v = 0.25 gives y = 0.5 with "-".
    explicit Bipolar (double v) : y (v > 0.5 ? 2.0 * v - 1.0 : 1.0 - 2.0 * v), sign (v > 0.5 ? "+" : "-") {}
    double y;
    const char* sign;
};

// Up to 1 kHz either way on an exponential curve (ln 20; 1000.1 / 19): hundredths of Hz
// below 100 Hz, tenths below 1 kHz, then hundredths of kHz, all cut.
juce::String shiftText (double v)
{
    if (v == 0.5)
        return "0 Hz";
    const Bipolar b (v);
    // e runs from 1 at the centre to 20 at either end, so f runs from 1 upward. The thresholds on
    // e pick the precision.
    const auto e = juce::dsp::FastMathApproximations::exp (b.y * 2.995732273553991);
    const auto f = (e - 1.0) * 52.636842105263156 + 1.0;
    // Example: v = 0.75 gives e = sqrt 20 ≈ 4.47 and f ≈ 183.76. That falls in the second branch
    // and shows about +183.7 Hz.
    if (e < 2.880811918808119)
        return b.sign + juce::String (std::floor (f * 100.0) * 0.01) + "Hz";
    if (e < 19.97910208979102)
        return b.sign + juce::String (std::floor (f * 10.0) * 0.1) + "Hz";
    return b.sign + juce::String (std::floor (f * 0.1) * 0.01) + "kHz";
}

juce::String fineShiftText (double v)
{
    if (v == 0.5)
        return "0 Hz";
    const Bipolar b (v);
    // y times 50.15, floored: v = 1 shows +50 Hz and v = 0.75 shows +25 Hz.
    return b.sign + juce::String ((int) std::floor (b.y * 50.15)) + " Hz";
}

juce::String offsetText (double v)
{
    if (v == 0.5)
        return "0 %";
    // Below the centre the number carries its own minus sign.
    return (v > 0.5 ? "+" : "") + juce::String (std::floor (v * 600.0 - 300.0) * 0.1) + " %";
}

const UnitControl controls[] {
    UnitControl::knob ("c0", "Freq", "Sets the frequency shift in Hz", 0.5f, UnitValueText::custom (shiftText)).drawnBipolar(),
    UnitControl::knob ("d0", "Fine", "Sets the frequency shift in Hz", 0.5f, UnitValueText::custom (fineShiftText)).drawnBipolar(),
    UnitControl::knob ("e0", "LR Offst", "Sets the frequency offset between left and right", 0.5f, UnitValueText::custom (offsetText))
        .drawnBipolar()
        .withCaption (0, 0, 0.75f),
    UnitControl::knob ("f0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    // The sideband balance: the lower sideband at 0, the upper at 1.
    UnitControl::own ("g0", "", 1.0f, 0.0, 1.0, 0.0).withModulationPair(),
};

const FxPanelDescription freqShifter { 0.7f, controls, FxPanelDescription::Layout::own, 0.9f };
} // namespace

const FxPanelDescription& FX_FreqShifterPnl::description() { return freqShifter; }

FX_FreqShifterPnl::FX_FreqShifterPnl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, freqShifter), band (colorTheme->displayBgColor)
{
    const auto& t = *colorTheme;
    addAndMakeVisible (band);
    // The band's background goes behind every control added before it.
    band.toBack();

    addAndMakeVisible (sidebandSlots);
    sidebandSlots.setThumbAndBgColor (t.displayBgColor.brighter (0.2f), t.displayBgColor);

    styleCaption (sidebandCaption, "Sideband", t.displayBgColor, t.labelTextColor, 0.74f, juce::Justification::centred);
    for (auto* icon : { &downIcon, &upIcon })
    {
        // Both icon labels take the shared SVG label look; the text passed here is what tells them
        // apart.
        styleCaption (*icon, icon == &downIcon ? "Down" : "Up", t.displayBgColor, t.labelTextColor, 0.99f);
        icon->setLookAndFeel (iconLook);
    }

    const auto* tooltip = "Controls the mix balance between the lower sideband and the higer sideband";
    addAndMakeVisible (sideband);
    sideband.setLookAndFeel (sliderLook);
    sideband.setSliderStyle (juce::Slider::LinearHorizontal);
    sideband.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    sideband.setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
    sideband.setColour (juce::Slider::backgroundColourId, t.displayBgColor);
    sideband.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    sideband.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    // Holding ctrl, alt or command switches the slider's drag mode.
    sideband.setVelocityModeParameters (1.0, 1, t.knobVelocityOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    sideband.setTooltip (tooltip);
    adopt ("g0", sideband);
}

// Detaches the shared looks from the slider and the labels before they are destroyed.
FX_FreqShifterPnl::~FX_FreqShifterPnl()
{
    sideband.setLookAndFeel (nullptr);
    for (auto* label : { &sidebandCaption, &downIcon, &upIcon })
        label->setLookAndFeel (nullptr);
}

void FX_FreqShifterPnl::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    auto id = paramId (row.key);
    // The slider is attached with the row's own default, range and step. The slots then bind to
    // the same row's letter under the unit's parameter head.
    attacher.attachToSlider (unitTree, id, row.defaultValue, { row.low, row.high, row.interval }, sideband);
    sidebandSlots.prepareParams (unitTree, attacher, paramHead + row.letter());
}

void FX_FreqShifterPnl::powerChanged (bool on)
{
    // The slider itself is not in this list, so it stays enabled while the unit is off.
    for (auto* c : std::initializer_list<juce::Component*> { &downIcon, &upIcon, &sidebandCaption, &sidebandSlots })
        c->setEnabled (on);
}

void FX_FreqShifterPnl::layOutBody (juce::Rectangle<int> inner)
{
    auto A = inner;
    const auto header = removeBand (A, 0.26f, 0.05f);
    band.place (header);

    // The band is inset by 5% of its height at the sides and 10% at top and bottom. The slots take
    // the right 15% of what remains, followed by a gap of a tenth of their width.
    auto L = header.reduced (truncMul (header.getHeight(), 0.05f), truncMul (header.getHeight(), 0.1f));
    sidebandSlots.setBounds (L.removeFromRight (truncMul (L.getWidth(), 0.15f)));
    L.removeFromRight (truncMul (sidebandSlots.getWidth(), 0.1f));
    // The top 48% holds the square icons at each end with the caption between them. Below a gap of
    // 12% of that strip, the slider fills the rest.
    auto U = L.removeFromTop (truncMul (L.getHeight(), 0.48f));
    downIcon.setBounds (U.removeFromLeft (U.getHeight()));
    upIcon.setBounds (U.removeFromRight (U.getHeight()));
    sidebandCaption.setBounds (U.reduced (truncMul (U.getWidth(), 0.05f), 0));
    L.removeFromTop (truncMul (U.getHeight(), 0.12f));
    sideband.setBounds (L);

    // The gap under the band is 8% of its height, held to 1..12 px.
    A.removeFromTop (juce::jlimit (1, 12, truncMul (header.getHeight(), 0.08f)));
    layOutKnobsInRows (A, { 2, 0.48f, 0.05f }, { "c0", "d0", "e0", "f0" });
}
