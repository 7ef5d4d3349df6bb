/*
 * Builds the compressor panel from its control table and gives the Makeup toggle its own look and
 * colours. The body is laid out as a left knob column, the display boxes in the middle and a right
 * column. The display shape and the meter data from the unit's compressor data go to
 * FX_DynamicsPanel, together with the keys of the attack and release boxes.
 */
#include "panels/fx/FX_CompPnl.h"

#include "data/FxDataHandler.h"
#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr juce::uint32 timesCaptionBackground = 0xff222222, captionText = 0xffd0d0d0;

const UnitControl controls[] {
    UnitControl::toggle ("i0", "Makeup", "With on, the level of the output signal will be adjusted automatically", false).withFontSize (0.63f),
    UnitControl::knob ("c0", "Thresh", "Sets the threshold level", 0.8728f, UnitValueText::hundredths (0.7, 6600.0, -6000.0, " dB")),
    UnitControl::knob ("d0", "Ratio", "Sets the ratio", 0.552f, UnitValueText::curveTable (9.01, 1.0, "  :  1")),
    UnitControl::knob ("e0", "OutGain", "Sets the output gain", 0.5f, UnitValueText::hundredths (1.0, 2400.0, -1200.0, " dB")).drawnBipolar(),
    UnitControl::knob ("f0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    UnitControl::numbox ("g0", "Attack", "Sets the attack time", 0.15f, FX_DynamicsPanel::attackText)
        .withCaption (timesCaptionBackground, captionText, 0.8f)
        .withFontSize (0.67f),
    UnitControl::numbox ("h0", "Release", "Sets the release time", 0.43f, FX_DynamicsPanel::releaseText)
        .withCaption (timesCaptionBackground, captionText, 0.8f)
        .withFontSize (0.67f),
};

// initialize() writes "Makeup" first, then the knobs with their slots, then the times.
const FxPanelDescription comp { 0.85f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.86f, 0.62f };
} // namespace

const FxPanelDescription& FX_CompPnl::description() { return comp; }

FX_CompPnl::FX_CompPnl (FxId id, FxDataHandler& data)
    : FX_DynamicsPanel (id, data, comp, DynamicsDispPanel::Shape::compressor, { data.compData.meterLevels, data.compData.meterLock, data.compData.meterValue },
                        "g0", "h0")
{
    const auto& t = *colorTheme;
    // i0 is made as a toggle, and this cast is dereferenced unchecked, so that control has to be a
    // TextButton.
    auto& makeup = *dynamic_cast<juce::TextButton*> (getControl ("i0"));
    makeup.setLookAndFeel (makeupLook);
    makeup.getProperties().set (QoPropKey::cornerFactor, 10);
    QoLookProps::writeColour (makeup, QoPropKey::bgColor, t.unitBodyColor);
    QoLookProps::writeColour (makeup, QoPropKey::outlineColor, t.displayBgColor);
    makeup.setColour (juce::TextButton::buttonOnColourId, t.filterAccentColor.brighter (0.1f));
    makeup.setColour (juce::TextButton::buttonColourId, t.unitBodyColor.darker (0.2f));
    makeup.setColour (juce::TextButton::textColourOffId, t.filterAccentColor.darker (0.2f));
    makeup.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
}

// The button's look comes through makeupLook, which is released after this body runs; resetting
// the look first keeps the button from pointing at a released look.
FX_CompPnl::~FX_CompPnl() { getControl ("i0")->setLookAndFeel (nullptr); }

void FX_CompPnl::layOutBody (juce::Rectangle<int>)
{
    const auto inner = innerArea();
    const auto left = inner.getX(), top = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    // Three quarters of the width go to the left column plus the display, and the rest to the
    // right column. K, the narrower of the two, sizes both knob columns, and D = L - K is the
    // display's width. With W = 400: L = 300, R = 100, K = 100, D = 200.
    const auto L = truncPart (W, 0.75f), R = W - L;
    const auto K = juce::jmin (L, R), D = L - K;

    // The lower 31% of the height holds the second box, shortened by 7% of its own height. The
    // upper box fills the rest, less a 3.1% margin above and below.
    const auto B = truncPart (H, 0.31f);
    const auto lowerHeight = B - juce::jmin (B, truncMul (B, 0.07f));
    const auto U = H - B, t = truncMul (U, 0.031f);
    placeBoxes ({ left + K, top + t, D, juce::jmax (U - 2 * t, 0) }, { left + K, top + H - B, D, lowerHeight }, juce::jmax (truncMul (K, 0.11f), 2));

    const auto E = juce::jmax (truncMul (K, 0.11f), 2);
    const auto cells = knobCells (H, top);
    const auto leftWidth = juce::jmax (K - 2 * E, 0);
    placeKnob ("c0", left + E, cells.firstTop, leftWidth, cells);
    placeKnob ("d0", left + E, cells.secondTop, leftWidth, cells);

    const auto rightX = left + L + E;
    placeKnob ("e0", rightX, cells.firstTop, leftWidth, cells);
    const auto b = juce::jmax (H - 4, 0);
    // Makeup sits just under the output gain knob, a tenth of a knob cell below it. It is as wide
    // as the right column less its margins, and 13% of (H - 4) high.
    getControl ("i0")->setBounds (rightX + 1, getControl ("e0")->getBottom() + juce::jmax (truncMul (cells.height, 0.1f), 1),
                                  juce::jmax (juce::jmax (R - 2 * E, 0) - 2, 0), truncMul (b, 0.13f));
    // Mix is aligned to the bottom of the body and is one knob cell high.
    placeKnob ("f0", rightX, top + H - cells.height, leftWidth, cells);
}
