/*
 * Builds the shared reverb section from a fixed table and lays it out: a top strip of dark rounded
 * boxes holding the decay slider with its two modulation slots and the ducking icon with its Sens
 * and Rel boxes, then two lines of three knobs. The SectionLayout passed in sets the proportions
 * and whether a side column is cut off the right. layOutBody works out the strip height and the
 * knob rows and hands both to layOutSide, so a derived panel's knobs line up with the section's.
 * The decay slider fills the section's own row: it is adopted in the constructor and bound in
 * bindOwnControl.
 */
#include "panels/fx/FX_ReverbPanelBase.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

#include <cmath>

namespace
{
constexpr juce::uint32 boxCaptionColour = 0xff222222, captionText = 0xffd0d0d0;

// Hundredths of a millisecond up to 500 ms, on JUCE's fast exponential: it gives
// 19.98 for e^ln 20, so the top reads 500 ms and not 500.53 ms.
juce::String preDelayText (double v)
{
    const auto e = juce::dsp::FastMathApproximations::exp (v * 2.995732273553991);
    return juce::String (std::floor ((e - 1.0) * 2634.368421052631) * 0.01) + " ms";
}

// -12 dB to +12 dB in hundredths, unsigned.
juce::String gainText (double v) { return juce::String (std::floor (2400.0 * v - 1200.0) * 0.01) + " dB"; }

// Cut, never rounded: hundredths of a hertz below 100 Hz, tenths below 1 kHz, then
// hundredths of a kilohertz.
juce::String cutOffText (double f)
{
    // Each branch truncates at its own scale: 1234.5 Hz reads 1.23 kHz, 456.78 Hz reads 456.7 Hz
    // and 45.678 Hz reads 45.67 Hz.
    if (f >= 1000.0)
        return juce::String (std::trunc (f * 0.1) * 0.01) + " kHz";
    if (f >= 100.0)
        return juce::String (std::trunc (f * 10.0) * 0.1) + " Hz";
    return juce::String (std::trunc (f * 100.0) * 0.01) + " Hz";
}

// 20 Hz to 1.3 kHz, and 300 Hz to 20 kHz.
juce::String highPassText (double v) { return cutOffText (std::exp (4.1738873948539865 * v + 2.996232148595642)); }
juce::String lowPassText (double v) { return cutOffText (std::exp (4.199676745089637 * v + 5.703815807433991)); }

// The ducking's release, 20 ms to 1.5 s, held in single precision as the unit holds it:
// tenths of a millisecond below 1 s, hundredths of a second from there.
juce::String releaseText (double v)
{
    // The sum is cast to float before the test. At v = 0 the 0.0201 s, stored as a float, falls
    // just below 0.0201, so it reads 20ms and not 20.1ms. Unlike the other texts, no space comes
    // before the unit.
    const auto t = (float) ((std::exp (4.820281565605037 * v) - 1.0) * 0.012031707317073172 + 0.0201);
    if (t < 1.0f)
        return juce::String (std::floor ((double) t * 10000.0) * 0.1) + "ms";
    return juce::String (std::floor (t * 100.0f) * 0.01f) + "s";
}

// The section's nine rows. i0 is an own row, so the table only captions it and the panel supplies
// and binds the decay slider; k0 and l0 are the ducking boxes.
constexpr UnitControl sectionRows[] {
    UnitControl::knob ("c0", "PreDelay", "Sets the pre-delay time", 0.0f, UnitValueText::custom (preDelayText)),
    UnitControl::knob ("d0", "HiDamp", "Sets the hi damp factor, reduces the high-frequency in the reverb", 0.5f, { UnitValueText::Rule::percentFloor }),
    UnitControl::knob ("e0", "Gain", "Sets the output gain", 0.5f, UnitValueText::custom (gainText)).drawnBipolar(),
    UnitControl::knob ("f0", "HP", "Sets the cutoff frequency of the highpass filter", 0.0f, UnitValueText::custom (highPassText)),
    UnitControl::knob ("g0", "LP", "Sets the cutoff frequency of the lowpass filter", 1.0f, UnitValueText::custom (lowPassText)),
    UnitControl::knob ("h0", "Mix", "Adjusts the mix balance", 0.3f, UnitValueText::percent()),
    UnitControl::own ("i0", "Sets the decay time", 0.35f, 0.0, 1.0, 0.0).captionedAs ("Decay").withSlots (2).withCaption (boxCaptionColour, captionText, 0.79f),
    UnitControl::numbox ("k0", "Sens", "The higher this value, the ducking will occur at a lower threshold level", 0.0f, { UnitValueText::Rule::percentNumber })
        .withCaption (boxCaptionColour, captionText, 0.99f)
        .withFontSize (0.7f),
    UnitControl::numbox ("l0", "Rel", "Sets the time it takes the ducking signal to return to initial value", 0.5f, UnitValueText::custom (releaseText))
        .withCaption (boxCaptionColour, captionText, 0.99f)
        .withFontSize (0.7f),
};

// layOutKnobs indexes both lines by column, so each needs exactly three keys, listed left to
// right.
constexpr const char* firstRow[] { "c0", "d0", "e0" };
constexpr const char* secondRow[] { "f0", "g0", "h0" };
} // namespace

// The section rows come first and the panel's own rows follow in the order given. This is the
// table order that build and bindControls walk.
std::vector<UnitControl> FX_ReverbPanelBase::sectionWith (std::initializer_list<UnitControl> ownRows)
{
    std::vector<UnitControl> rows (std::begin (sectionRows), std::end (sectionRows));
    rows.insert (rows.end(), ownRows);
    return rows;
}

// By now the base constructor has built every row's widget, so captions and sliders can be looked
// up. The decay slider's tooltip comes from the i0 row, and adopt requires that row to be an own
// row.
FX_ReverbPanelBase::FX_ReverbPanelBase (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription, SectionLayout layout)
    : FX_TablePanel (id, data, panelDescription), sectionLayout (layout)
{
    const auto& t = *colorTheme;
    // The dark boxes lie behind every control.
    addAndMakeVisible (boxes);
    // Sent to the back so the controls draw over the boxes, and click-through so the boxes never
    // take the mouse from them.
    boxes.toBack();
    boxes.setInterceptsMouseClicks (false, false);
    boxes.setFill (t.displayBgColor);

    addAndMakeVisible (decaySlots);
    decaySlots.setThumbAndBgColor (t.displayBgColor.brighter (0.2f), t.displayBgColor);

    decaySlider.setLookAndFeel (decayLook);
    decaySlider.setSliderStyle (juce::Slider::LinearHorizontal);
    decaySlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    decaySlider.setColour (juce::Slider::backgroundColourId, t.displayBgColor);
    decaySlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    decaySlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    decaySlider.setVelocityModeParameters (1.0, 1, t.knobVelocityOffset, true,
                                           (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    decaySlider.setTooltip (getDescription().controls.find ("i0")->tooltip);
    adopt ("i0", decaySlider);

    // The duck icon is a label whose text picks the icon.
    addAndMakeVisible (duckLabel);
    duckLabel.setLookAndFeel (iconLook);
    duckLabel.setText ("Duck", juce::dontSendNotification);
    duckLabel.setEditable (false, false, false);
    duckLabel.setColour (juce::Label::backgroundColourId, t.displayBgColor);
    duckLabel.setColour (juce::Label::textColourId, t.labelTextColor);
    QoLookProps::writeColour (duckLabel, QoPropKey::bgColor, t.displayBgColor);
    duckLabel.getProperties().set (QoPropKey::fontSize, 1.1f);
    duckLabel.getProperties().set (QoPropKey::fontFace, "Medium");
    duckLabel.setInterceptsMouseClicks (false, false);

    // The ducking boxes' captions sit left-aligned instead of the centred alignment numbox
    // captions get. Their sliders are renamed from the caption text to "box".
    for (const auto* key : { "k0", "l0" })
    {
        getCaption (key)->setJustificationType (juce::Justification::centredLeft);
        getValueSlider (key)->setName ("box");
    }
}

FX_ReverbPanelBase::~FX_ReverbPanelBase()
{
    decaySlider.setLookAndFeel (nullptr);
    duckLabel.setLookAndFeel (nullptr);
}

void FX_ReverbPanelBase::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    // Only the decay row is handled here; any other own row is ignored. The slider takes the row's
    // range and default, and the two slots bind under the parameter head plus the row's letter.
    if (juce::String (row.key) != "i0")
        return;
    auto id = paramId (row.key);
    attacher.attachToSlider (unitTree, id, row.defaultValue, { row.low, row.high, row.interval }, decaySlider);
    decaySlots.prepareParams (unitTree, attacher, paramHead + row.letter());
}

void FX_ReverbPanelBase::powerChanged (bool on)
{
    // Only widgets the table does not hold are switched here. The base has already switched the
    // rows that follow the power before it calls this hook.
    decaySlots.setEnabled (on);
    duckLabel.setEnabled (on);
}

void FX_ReverbPanelBase::layOutBody (juce::Rectangle<int> inner)
{
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    auto section = inner;
    juce::Rectangle<int> side;
    // With a side column, the section is about 1.1 times as wide as the body is tall. 13.5% of the
    // width left over becomes a gap, and a half-pixel separator runs down its middle. For a 400 by
    // 210 body, the section is about 230 wide, the gap about 22 and the side column about 148.
    if (sectionLayout.sideColumn)
    {
        const auto R = juce::jmin (W, truncMul (H, 1.09524f));
        const auto s = juce::jmin (W - R, truncMul (W - R, 0.135f));
        section = { X, Y, R, H };
        side = { X + R + s, Y, W - R - s, H };
        juce::Path line;
        line.addRectangle ((float) (X + R) - 0.25f + 0.5f * (float) s, (float) Y, 0.5f, (float) H);
        separator.setPath (line);
    }

    // The top strip is 26% of the height. A gap of 5% of the strip, clamped to 1 to 8 px, comes
    // off it, and t, what remains, is the height of every dark box.
    const auto a = juce::jmin (H, truncMul (H, 0.26f));
    const auto t = a - juce::jmin (juce::jlimit (1, 8, truncMul (a, 0.05f)), a);
    const auto R = section.getWidth();
    const auto u = juce::jmin (R, truncMul (R, sectionLayout.duckingShare));
    const juce::Rectangle<int> decay { X, Y, R - u, t };
    juce::Rectangle<int> ducking { X + R - u, Y, u, t };
    // The ducking box gives up a gap of 5.5% of t, 1 to 12 px, on its left so it stands apart from
    // the decay box.
    ducking.removeFromLeft (juce::jmin (juce::jlimit (1, 12, truncMul (t, 0.055f)), u));

    juce::Path shapes;
    for (const auto& box : { decay, ducking })
        shapes.addRoundedRectangle (box.toFloat(), 2.0f);
    // The side column's box is only drawn here. The derived panel fills it in layOutSide, using
    // the knob rows computed below.
    if (sectionLayout.sideColumn)
        shapes.addRoundedRectangle (side.withHeight (t).toFloat(), 2.0f);
    boxes.setPath (shapes);

    layOutDecay (decay, t);
    layOutDucking (ducking, t);
    const auto rows = layOutKnobs (section.withTrimmedTop (a), t);
    if (sectionLayout.sideColumn)
        layOutSide (side.withHeight (t), t, rows);
}

void FX_ReverbPanelBase::layOutDecay (juce::Rectangle<int> box, int t)
{
    // Inside the box, the slots take the configured share of the width on the right, followed by a
    // gap of 5% of their width. The caption takes the top 48%, a gap of 12% of the caption
    // follows, and the slider fills the rest.
    const auto L = box.reduced (truncMul (t, 0.03f), truncMul (t, 0.09f));
    auto rest = L;
    decaySlots.setBounds (rest.removeFromRight (truncMul (L.getWidth(), sectionLayout.decaySlotShare)));
    rest.removeFromRight (truncMul (decaySlots.getWidth(), 0.05f));
    const auto w = rest.getWidth();
    const auto caption = rest.removeFromTop (truncMul (L.getHeight(), 0.48f));
    getCaption ("i0")->setBounds (caption.reduced (truncMul (w, 0.01f), 0));
    rest.removeFromTop (truncMul (caption.getHeight(), 0.12f));
    decaySlider.setBounds (rest);
}

void FX_ReverbPanelBase::layOutDucking (juce::Rectangle<int> box, int t)
{
    const auto D = box.reduced (truncMul (t, 0.09f), truncMul (t, 0.13f));
    auto rest = D;
    const auto icon = rest.removeFromLeft (truncMul (D.getHeight(), sectionLayout.duckIconShare));
    duckLabel.setBounds (sectionLayout.duckIconInset ? icon.reduced (truncMul (icon.getWidth(), 0.01f)) : icon);
    rest.removeFromLeft (truncMul (D.getHeight(), 0.11f));
    // Sens takes 47% of the width after the icon. Rel takes as much from the right, or what
    // remains if that is less, so both boxes match and any spare width sits between them.
    auto sens = rest.removeFromLeft (truncMul (rest.getWidth(), 0.47f));
    auto rel = rest.removeFromRight (juce::jmin (sens.getWidth(), rest.getWidth()));
    for (auto [column, key] : { std::pair (sens, "k0"), std::pair (rel, "l0") })
    {
        const auto caption = column.removeFromTop (truncMul (D.getHeight(), 0.4f));
        getCaption (key)->setBounds (caption);
        column.removeFromTop (truncMul (D.getHeight() - caption.getHeight(), 0.1f));
        getControl (key)->setBounds (column);
    }
}

FX_ReverbPanelBase::KnobRows FX_ReverbPanelBase::layOutKnobs (juce::Rectangle<int> area, int t)
{
    // A gap of 8% of t, 1 to 12 px but never more than the area, sets the knobs off from the boxes
    // above.
    area.removeFromTop (juce::jmin (juce::jlimit (1, 12, truncMul (t, 0.08f)), area.getHeight()));
    KnobRows rows {};
    rows.y1 = area.getY();
    rows.h1 = juce::jmin (area.getHeight(), truncMul (area.getHeight(), 0.492f));
    // The second line is pinned to the bottom and is no taller than the first, so any height left
    // over opens between the lines. Only the first line's caption has a gap beneath it.
    rows.h2 = juce::jmin (rows.h1, area.getHeight() - rows.h1);
    rows.y2 = area.getBottom() - rows.h2;
    rows.caption1 = juce::jmin (rows.h1, truncMul (rows.h1, 0.28f));
    rows.captionGap1 = juce::jmin (juce::jlimit (1, 8, truncMul (rows.caption1, 0.1f)), rows.caption1);
    rows.caption2 = juce::jmin (rows.h2, truncMul (rows.h2, 0.28f));

    const auto W = area.getWidth();
    // Three columns of the configured share, with gaps of 4% of the width, are centred as a group.
    // Both lines use the same x positions.
    const auto cw = truncMul (W, sectionLayout.columnShare), cg = truncMul (W, 0.04f);
    rows.columnWidth = cw;
    const auto x0 = area.getX() + (int) (0.5 * (W - 3 * cw - 2 * cg));
    for (int i = 0; i < 3; ++i)
    {
        const auto x = x0 + i * (cw + cg);
        getCaption (firstRow[i])->setBounds (x, rows.y1, cw, rows.caption1 - rows.captionGap1);
        getControl (firstRow[i])->setBounds (x, rows.y1 + rows.caption1, cw, rows.h1 - rows.caption1);
        getCaption (secondRow[i])->setBounds (x, rows.y2, cw, rows.caption2);
        getControl (secondRow[i])->setBounds (x, rows.y2 + rows.caption2, cw, rows.h2 - rows.caption2);
    }
    return rows;
}

void FX_ReverbPanelBase::placeSideKnob (const char* key, juce::Rectangle<int> column, int captionY, int knobY, const KnobRows& rows)
{
    // The knob is centred on the column, using the section's column width and the second line's
    // caption and knob heights, so it matches the knobs beside it. A missing caption is skipped.
    const auto x = column.getX() + column.getWidth() / 2 - rows.columnWidth / 2;
    if (auto* caption = getCaption (key))
        caption->setBounds (x, captionY, rows.columnWidth, rows.caption2);
    getControl (key)->setBounds (x, knobY, rows.columnWidth, rows.h2 - rows.caption2);
}
