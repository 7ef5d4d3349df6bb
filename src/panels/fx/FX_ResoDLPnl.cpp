/*
 * Builds the resonator delay's panel: the shared delay section, then its own table of a power
 * toggle and four captioned knobs, which FX_TwoSectionDelayPnl lays out under the resonator's
 * section look. The header row places the power toggle and the section label.
 */
#include "panels/fx/FX_ResoDLPnl.h"

#include "foundation/QoLayoutMath.h"
#include "panels/fx/DelayValueTexts.h"

namespace
{
const UnitControl controls[] {
    // The toggle's key is looked up in the constructor, the destructor and the header layout, so
    // those lookups must keep using this key.
    UnitControl::toggle ("t0", "power", "Resonator on/off", true),
    FX_DelayPanelBase::captionedKnob ("p0", "Note", "Sets the pitch", 36.0f, UnitValueText::custom (DelayValueTexts::note)).withRange (0.0, 72.0, 1.0),
    FX_DelayPanelBase::captionedKnob ("q0", "Fine", "Sets the pitch fine", 0.5f, UnitValueText::custom (DelayValueTexts::fineCents)).drawnBipolar(),
    FX_DelayPanelBase::captionedKnob ("r0", "Decay", "Sets the decay time", 0.5f, { UnitValueText::Rule::percentFloor }),
    FX_DelayPanelBase::captionedKnob ("s0", "Color", "Controls the sound color", 0.8f, { UnitValueText::Rule::percentFloor }),
};

const FxPanelDescription resonatorDelay { 0.75f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.91f, 0.65f,
                                          0.7f,  &FX_DelayPanelBase::section (false) };

const FX_TwoSectionDelayPnl::SectionLook resonator { "Resonator", 0.68f, juce::Justification::centredLeft, 0.16f };
} // namespace

const FxPanelDescription& FX_ResoDLPnl::description() { return resonatorDelay; }

FX_ResoDLPnl::FX_ResoDLPnl (FxId id, FxDataHandler& data) : FX_TwoSectionDelayPnl (id, data, resonatorDelay, resonator)
{
    styleSectionPower (getToggle ("t0"));
}

FX_ResoDLPnl::~FX_ResoDLPnl() { getToggle ("t0").setLookAndFeel (nullptr); }

void FX_ResoDLPnl::layOutHeader (juce::Rectangle<int> inner)
{
    auto row = inner;
    // The toggle is square, the lesser of the row's width and 90% of its height; a third of that
    // side is kept as a gap before the label.
    const auto b = juce::jmin (row.getWidth(), truncMul (row.getHeight(), 0.9f));
    getToggle ("t0").setBounds (row.removeFromLeft (b));
    row.removeFromLeft (juce::jmin (row.getWidth(), truncMul (b, 0.33f)));
    sectionLabel.setBounds (row);
}
