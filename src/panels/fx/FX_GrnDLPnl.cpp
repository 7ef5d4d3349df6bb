/*
 * Describes the grain delay as the shared delay section plus a grain shifter section with a power
 * toggle, an A/B toggle and four captioned knobs. The constructor styles both toggles as section
 * power buttons and gives the A/B one its own look and text colours; the destructor removes the
 * looks again. layOutHeader arranges the shifter section's header row.
 */
#include "panels/fx/FX_GrnDLPnl.h"

#include "foundation/QoLayoutMath.h"
#include "panels/fx/DelayValueTexts.h"

namespace
{
const UnitControl controls[] {
    UnitControl::toggle ("t0", "power", "Grain shifter on/off", true),
    UnitControl::toggle ("y0", "AB", "A: Pitch shift will be applied to the output signal, B: Pitch shift will be applied to the feedback signal", false),
    FX_DelayPanelBase::captionedKnob ("p0", "Tune", "Shifts the pitch of the delayed signal +/- 12st", 0.0f, UnitValueText::custom (DelayValueTexts::tune))
        .withRange (-12.0, 12.0, 1.0)
        .drawnBipolar(),
    FX_DelayPanelBase::captionedKnob ("q0", "Fine", "Shifts the pitch of the delayed signal +/- 100cents", 0.5f,
                                      UnitValueText::custom (DelayValueTexts::fineSemitones))
        .drawnBipolar(),
    FX_DelayPanelBase::captionedKnob ("r0", "Length", "Sets the grain length", 0.5f, UnitValueText::custom (DelayValueTexts::grainLength), 0.85f),
    FX_DelayPanelBase::captionedKnob ("s0", "Pitch Rnd", "Adds a small randomness to the pitch shift", 0.0f, UnitValueText::percent(), 0.85f),
};

const FxPanelDescription grainDelay { 0.76f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.91f, 0.65f,
                                      0.7f,  &FX_DelayPanelBase::section (false) };

const FX_TwoSectionDelayPnl::SectionLook grainShifter { "Grain Shifter", 0.5f, juce::Justification::centredLeft, 0.15f };
} // namespace

const FxPanelDescription& FX_GrnDLPnl::description() { return grainDelay; }

FX_GrnDLPnl::FX_GrnDLPnl (FxId id, FxDataHandler& data) : FX_TwoSectionDelayPnl (id, data, grainDelay, grainShifter)
{
    styleSectionPower (getToggle ("t0"));
    auto& ab = getToggle ("y0");
    styleSectionPower (ab);
    ab.setLookAndFeel (abButtonLook);
    ab.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    ab.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
}

FX_GrnDLPnl::~FX_GrnDLPnl()
{
    // Clears the looks from both toggles before the shared look is released.
    for (const auto* key : { "t0", "y0" })
        getToggle (key).setLookAndFeel (nullptr);
}

void FX_GrnDLPnl::layOutHeader (juce::Rectangle<int> inner)
{
    // Power at the left, vertically centred; A/B at the right; the name between.
    const auto wh = inner.getWidth(), hh = inner.getHeight();
    // b, the square power button, is 80% of the row's height but never wider than the row.
    const auto b = juce::jmin (wh, truncMul (hh, 0.8f));
    getToggle ("t0").setBounds (inner.getX(), inner.getY() + hh / 2 - b / 2, b, b);
    // Each jmin bounds a piece by the width still left, so on a narrow row the pieces shrink
    // instead of overlapping.
    const auto g1 = juce::jmin (wh - b, truncMul (b, 0.17f));
    const auto r = wh - b - g1;
    const auto a = juce::jmin (r, truncMul (r, 0.17f));
    getToggle ("y0").setBounds (inner.getRight() - a, inner.getY(), a, hh);
    const auto gap = juce::jmin (r - a, truncMul (a, 0.5f));
    // Example: a row 200 x 20 gives b = 16, g1 = 2, a = 30 and gap = 15. The label then starts 18
    // px in and is 137 px wide.
    sectionLabel.setBounds (inner.getX() + b + g1, inner.getY(), r - a - gap, hh);
}
