/*
 * Builds the ladder filter panel on the shared filter base. The table holds the type selector as
 * an own control, the Smooth number box and three knobs, and the constructor restyles the Smooth
 * box. setCfReso maps the display's handle to Cutoff and Reso. layOutTypeBand splits the type band
 * between the selector and the Smooth box and adds the Smooth box to the background path.
 */
#include "panels/fx/FX_LadderPnl.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
// The default of 0.3 shows 30%.
juce::String smoothText (double v) { return juce::String (juce::roundToInt (100.0 * v)) + "%"; }

constexpr juce::uint32 boxColour = 0xff222222, captionText = 0xffd0d0d0;

const UnitControl controls[] {
    // Steps of 1 from 0 to numTypes - 1, one for each filter type.
    UnitControl::own ("f0", "Selects the filter type", 0.0f, 0.0, LadderModeButton::numTypes - 1, 1.0),
    UnitControl::numbox ("h0", "Smooth", "Sets the smoothness of the frequency change", 0.3f, UnitValueText::custom (smoothText))
        .withCaption (boxColour, captionText, 1.0f)
        .withFontSize (0.83f),
    UnitControl::knob ("c0", "Cutoff", "Sets the cutoff frequency", 1.0f, UnitValueText::audioFrequency()),
    UnitControl::knob ("d0", "Reso", "Sets the q factor", 0.0f, { UnitValueText::Rule::percentNumber }),
    UnitControl::knob ("e0", "Drive", "Sets the drive amount", 0.0f, { UnitValueText::Rule::percentNumber }),
};

const FxPanelDescription ladder { 0.85f, controls, FxPanelDescription::Layout::own, 0.9f, 0.55f };
} // namespace

const FxPanelDescription& FX_LadderPnl::description() { return ladder; }

FX_LadderPnl::FX_LadderPnl (FxId id, FxDataHandler& data)
    : FX_FilterUnitPanel (id, data, ladder, FxFilterDispPanel::ladder, std::make_unique<LadderModeButton>())
{
    getCaption ("h0")->setJustificationType (juce::Justification::centredLeft);
    // A quieter box than the strip boxes of other panels: no outline, a dimmer thumb.
    auto& smooth = *getValueSlider ("h0");
    smooth.getProperties().set (QoPropKey::outline, 0);
    smooth.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    smooth.setColour (juce::Slider::backgroundColourId, juce::Colour (boxColour));
    smooth.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
    smooth.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (boxColour));
    smooth.setColour (juce::Slider::thumbColourId, juce::Colour (0xff9c9c9c).withAlpha (0.2f));
    smooth.setColour (juce::Slider::trackColourId, juce::Colour (0xff707070));
    smooth.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff101010));
    smooth.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
}

FX_LadderPnl::~FX_LadderPnl() = default;

void FX_LadderPnl::setCfReso (std::pair<float, float> values)
{
    // Both knobs change inside the single undo step that the display's handle callback opens
    // around setCfReso.
    setKnob ("c0", values.first);
    setKnob ("d0", values.second);
}

void FX_LadderPnl::layOutTypeBand (juce::Rectangle<int> box, int displayHeight, juce::Path& boxes)
{
    // The Smooth box takes the right of the band, after a gap.
    const auto w = box.getWidth();
    // Example: w = 200 and displayHeight = 100 give sw = 78 and gs = 5. The selector keeps the
    // left 122 px, and the Smooth box starts 127 px in and is 73 px wide.
    const auto sw = juce::jmin (w, truncMul (w, 0.39f));
    const auto gs = juce::jmin (sw, juce::jlimit (1, 8, truncMul (displayHeight, 0.05f)));
    auto smoothBox = box.withTrimmedLeft (w - sw + gs);
    FX_FilterUnitPanel::layOutTypeBand (box.withWidth (w - sw), displayHeight, boxes);
    boxes.addRoundedRectangle (smoothBox.toFloat(), 2.0f);

    // The inset is 6% of the box width, held to 1..8. The caption takes 38% of the height, then
    // comes a gap of 16% of the caption's height, and the value box gets the rest.
    auto inside = smoothBox.reduced (juce::jlimit (1, 8, truncMul (smoothBox.getWidth(), 0.06f)));
    const auto lh = juce::jmin (inside.getHeight(), truncMul (inside.getHeight(), 0.38f));
    getCaption ("h0")->setBounds (inside.removeFromTop (lh));
    inside.removeFromTop (juce::jmin (inside.getHeight(), truncMul (lh, 0.16f)));
    getControl ("h0")->setBounds (inside);
}
