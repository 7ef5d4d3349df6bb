/*
 * Builds the delay section shared by the delay panels from one of two control tables, which differ
 * only in LR Offset's double-click default; the table a panel passes decides the multi-tap
 * arrangement. The constructor styles the controls. prepareParams binds the tempo-sync switch and
 * a listener on ping-pong, which shows Swap while ping-pong is on and then lays the panel out
 * again. Layout splits the area into a top band of toggles and ducking boxes and two rows of four
 * columns. A panel with a second section calls layOutBesideSecondSection to keep a strip for this
 * one.
 */
#include "panels/fx/FX_DelayPanelBase.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/fx/DelayValueTexts.h"

namespace
{
// Eight entries, one for each step of STime's 0..7 range.
const char* const divisionNames[] { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1" };

constexpr juce::uint32 knobCaption = 0xff4e4e4e, captionText = 0xffd0d0d0, bandColour = 0xff222222;

// The section's knobs use a caption size of 0.91, slightly smaller than captionedKnob's default.
UnitControl sectionKnob (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text)
{
    return FX_DelayPanelBase::captionedKnob (key, caption, tooltip, defaultValue, text, 0.91f);
}

// The ducking number boxes have their caption on the band's dark colour rather than the knob grey.
UnitControl duckBox (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text)
{
    return UnitControl::numbox (key, caption, tooltip, defaultValue, text).withCaption (bandColour, captionText, 0.99f).withFontSize (0.7f);
}

// One list for both arrangements: they differ in LR Offset's binding default only.
std::array<UnitControl, 17> sectionRows (bool multiTap)
{
    using DT = UnitValueText;
    auto offset = sectionKnob ("c0", "LR Offset", "Adjusts the delay time offset between left and right", 0.5f, DT::custom (DelayValueTexts::offset))
                      .withCaption (knobCaption, captionText, 0.81f)
                      .drawnBipolar();
    return { {
        UnitControl::toggle ("A0", "REV", "Reverses the delayed signal", false),
        UnitControl::toggle ("d0", "pingpong", "PingPong", false),
        UnitControl::toggle ("e0", "Swap", "", false),
        UnitControl::toggle ("h0", "sync", "BPM sync", true),
        UnitControl::clockType ("i0", 2.0f),
        UnitControl::toggle ("n0", "xfb", "", false),
        UnitControl::toggle ("o0", "inv", "Inverts the feedback signal", false),
        sectionKnob ("j0", "STime", "Sets the delay time", 4.0f, DT::division (divisionNames)).withRange (0.0, 7.0, 1.0),
        sectionKnob ("k0", "Time", "Sets the delay time", 0.5f, DT::custom (DelayValueTexts::time)),
        multiTap ? offset.withBindingDefault (0.59f) : offset,
        sectionKnob ("l0", "FB", "Sets the feedback level", 0.41666666f, DT::custom (DelayValueTexts::feedback)),
        sectionKnob ("f0", "HP", "Sets the frequency of the highpass filter", 0.0f, DT::frequencyHz (4.091847682023514, 2.998229153752578)),
        sectionKnob ("g0", "LP", "Sets the frequency of the lowpass filter", 0.8616f, DT::frequencyHz (3.688829457863646, 6.214708093422525)),
        sectionKnob ("m0", "Mix", "Adjusts the mix balance", 0.3f, DT::percent()),
        sectionKnob ("u0", "Input", "Controls the input gain", 0.91f, DT::custom (DelayValueTexts::inputGain)),
        duckBox ("w0", "Sens", "The higher this value, the ducking will occur at a lower threshold level", 0.0f, { DT::Rule::percentNumber }),
        duckBox ("x0", "Rel", "Sets the time it takes the ducking signal to return to initial value", 0.5f, DT::custom (DelayValueTexts::release)),
    } };
}

// The tables are defined after the arrays they are built from. Objects at namespace scope in one
// file initialise in the order written, so the arrays exist first.
const auto normalRows = sectionRows (false);
const auto multiTapRows = sectionRows (true);
const UnitControlTable normalSection { normalRows, UnitInitOrder::tableOrder };
const UnitControlTable multiTapSection { multiTapRows, UnitInitOrder::tableOrder };

void setColours (juce::TextButton& b, juce::uint32 on, juce::uint32 off, juce::uint32 textOff, juce::uint32 textOn)
{
    QoSelectorButtons::setColours (b, juce::Colour (on), juce::Colour (off), juce::Colour (textOff), juce::Colour (textOn));
}

void setPingPongColours (juce::TextButton& b) { setColours (b, 0xffd0d0d0, 0xff222222, 0xffa0a0a0, 0xff4e4e4e); }
} // namespace

const UnitControlTable& FX_DelayPanelBase::section (bool multiTap) { return multiTap ? multiTapSection : normalSection; }

UnitControl FX_DelayPanelBase::captionedKnob (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text,
                                              float captionSize)
{
    return UnitControl::knob (key, caption, tooltip, defaultValue, text).withCaption (knobCaption, captionText, captionSize);
}

FX_DelayPanelBase::FX_DelayPanelBase (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription)
    : FX_TablePanel (id, data, panelDescription), multiTapLayout (panelDescription.section == &multiTapSection),
      tempoSync ({ getToggle ("h0"), getKnob ("k0"), getKnob ("j0"), getKnob ("j0").knob, *getClockType ("i0") }, UnitValueText::division (divisionNames))
{
    jassert (panelDescription.section == &normalSection || panelDescription.section == &multiTapSection);
    headerColour = juce::Colour (0xff353535);
    setTitle (panelDescription.titleFontSize);

    // Backgrounds under every control; the separator is drawn only beside a second section.
    separatorPath.setFill (juce::Colour (0xff080808));
    sectionPath.setFill (juce::Colour (bandColour));
    // Each toBack sends the path behind the previous one, so the band boxes lie under the
    // separator and both lie under the controls.
    for (auto* path : { &separatorPath, &sectionPath })
    {
        addAndMakeVisible (*path);
        path->setInterceptsMouseClicks (false, false);
        path->toBack();
    }

    // The synced time shares the free time's caption.
    getCaption ("j0")->setVisible (false);

    auto& clockType = *getClockType ("i0");
    clockType.setBgColor (juce::Colour (knobCaption));
    clockType.fxPanelColorFlag();

    // The feedback toggles get the shared option style and then a lighter outline. The outline is
    // written after styleOptionToggle so that it replaces the one that call sets.
    for (const auto* key : { "n0", "o0" })
    {
        auto& b = getToggle (key);
        styleOptionToggle (b, toggleLook.get());
        QoLookProps::writeColour (b, QoPropKey::outlineColor, juce::Colour (0xff7a7a7a));
    }

    auto& pingPong = getToggle ("d0");
    styleOptionToggle (pingPong, toggleLook.get());
    QoLookProps::writeColour (pingPong, QoPropKey::outlineColor, juce::Colour (0xff5e5e5e));
    setPingPongColours (pingPong);

    // REV and Swap reuse the ping-pong colours; REV's font is smaller in the multi-tap
    // arrangement.
    auto& rev = getToggle ("A0");
    styleOptionToggle (rev, dirButtonLook.get());
    rev.getProperties().set (QoPropKey::fontSize, multiTapLayout ? 0.58 : 0.68);
    QoLookProps::writeColour (rev, QoPropKey::outlineColor, juce::Colour (0xff5e5e5e));
    setPingPongColours (rev);

    auto& swap = getToggle ("e0");
    styleOptionToggle (swap, dirButtonLook.get());
    QoLookProps::writeColour (swap, QoPropKey::outlineColor, juce::Colour (0xff555555));
    setPingPongColours (swap);

    // In the multi-tap arrangement sync and clock type sit in the dark top band.
    auto& sync = getToggle ("h0");
    sync.setLookAndFeel (syncButtonLook);
    // The multi-tap band is dark, so there sync takes the band colour with a light outline; in the
    // normal arrangement it sits on the knob grey.
    QoLookProps::writeColour (sync, QoPropKey::bgColor, juce::Colour (multiTapLayout ? bandColour : knobCaption));
    QoLookProps::writeColour (sync, QoPropKey::outlineColor, juce::Colour (multiTapLayout ? 0xff808080 : bandColour));
    setColours (sync, 0xffd4d4d4, multiTapLayout ? bandColour : 0xff414141, 0xffadadad, 0xff121212);
    if (multiTapLayout)
    {
        clockType.setBgColor (juce::Colour (bandColour));
        for (int i = 0; i < clockType.getNumButtons(); ++i)
            QoLookProps::writeColour (clockType.getButton (i), QoPropKey::outlineColor, juce::Colour (0xff808080));
    }

    // The Sens and Rel boxes get the band's dark ground with light text and outlines.
    for (const auto* key : { "w0", "x0" })
    {
        getCaption (key)->setJustificationType (juce::Justification::centredLeft);
        auto& box = *getValueSlider (key);
        box.setName ("box");
        box.getProperties().set (QoPropKey::fontSize, 0.7);
        box.setColour (juce::Slider::backgroundColourId, juce::Colour (bandColour));
        box.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffa0a0a0));
        box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff686868));
        box.setColour (juce::Slider::thumbColourId, juce::Colour (0xffbfbfbf).withAlpha (0.1f));
        box.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    }

    // The Duck label is drawn through the SVG label look and is hidden while the unit is off (see
    // powerChanged).
    addAndMakeVisible (duckLabel);
    duckLabel.setLookAndFeel (svgLabelLook);
    duckLabel.setText ("Duck", juce::dontSendNotification);
    duckLabel.setJustificationType (juce::Justification::centredLeft);
    duckLabel.setEditable (false, false, false);
    duckLabel.setColour (juce::Label::backgroundColourId, juce::Colour (bandColour));
    duckLabel.setColour (juce::Label::textColourId, juce::Colour (captionText));
    QoLookProps::writeColour (duckLabel, QoPropKey::bgColor, juce::Colour (bandColour));
    duckLabel.getProperties().set (QoPropKey::fontSize, 0.99);
    duckLabel.getProperties().set (QoPropKey::fontFace, "Medium");
}

FX_DelayPanelBase::~FX_DelayPanelBase()
{
    // The listener comes off first. Then each control given one of this class's shared looks is
    // reset before those members release the looks as this object ends.
    pingPongValue.removeListener (this);
    duckLabel.setLookAndFeel (nullptr);
    for (const auto* key : { "A0", "e0", "h0" })
        getToggle (key).setLookAndFeel (nullptr);
}

// Makes the button latch on click and gives it the look, a font size and default colours; callers
// override the outline afterwards.
void FX_DelayPanelBase::styleOptionToggle (juce::TextButton& b, juce::LookAndFeel& look)
{
    b.setLookAndFeel (&look);
    b.setClickingTogglesState (true);
    b.getProperties().set (QoPropKey::fontSize, 0.85);
    QoLookProps::writeColour (b, QoPropKey::outlineColor, juce::Colour (0xff8a8a8a));
    setColours (b, 0xffd0d0d0, 0xff4e4e4e, 0xffa0a0a0, 0xff5e5e5e);
}

juce::TextButton& FX_DelayPanelBase::getToggle (const juce::String& key) const
{
    // The key must name a TextButton; the assertion checks this in debug builds.
    auto* b = dynamic_cast<juce::TextButton*> (getControl (key));
    jassert (b != nullptr);
    return *b;
}

QoModulatableKnob& FX_DelayPanelBase::getKnob (const juce::String& key) const
{
    auto* k = dynamic_cast<QoModulatableKnob*> (getControl (key));
    jassert (k != nullptr);
    return *k;
}

void FX_DelayPanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // The base binds the table's parameters first, so tempoSync and the ping-pong value then refer
    // to the freshly bound controls.
    FX_TablePanel::prepareParams (rackTree, attacher);
    tempoSync.attach();
    // Dropping the listener before referTo keeps the rebinding, which notifies a Value's
    // listeners, from calling valueChanged here. The explicit call below then syncs Swap once.
    pingPongValue.removeListener (this);
    pingPongValue.referTo (getToggle ("d0").getToggleStateValue());
    pingPongValue.addListener (this);
    showSwapWithPingPong();
}

void FX_DelayPanelBase::handleCommandMessage (int commandId)
{
    // TempoSyncSwitch sees each command first; only the commands it doesn't handle reach the base.
    if (! tempoSync.handleCommand (commandId))
        FX_TablePanel::handleCommandMessage (commandId);
}

void FX_DelayPanelBase::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff202020)); }

void FX_DelayPanelBase::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (pingPongValue))
        showSwapWithPingPong();
    else
        FX_TablePanel::valueChanged (value);
}

void FX_DelayPanelBase::showSwapWithPingPong()
{
    // The bound value, not the button's state: both hear a change, in no fixed order.
    getToggle ("e0").setVisible ((bool) pingPongValue.getValue());
    // resized() is needed because the ping-pong cell is split only while Swap is visible.
    resized();
}

void FX_DelayPanelBase::powerChanged (bool on) { duckLabel.setVisible (on); }

void FX_DelayPanelBase::layOutBody (juce::Rectangle<int> inner) { resizeDelayGlobalComps (inner); }

void FX_DelayPanelBase::resizeDelayGlobalComps (juce::Rectangle<int> area)
{
    if (isMinimised())
        return;
    const auto H = area.getHeight();
    // The top band takes 26% of the height, less a gap g1 of 14% of that, clamped to 1..8 px. With
    // H = 200 this gives a band of about 45 px, a gap of 7, and knob rows starting about 52 px
    // down.
    const auto T = truncPart (H, 0.26f);
    const auto g1 = juce::jmin (T, juce::jlimit (1, 8, truncMul (T, 0.14f)));
    layOutTopBand (area.withHeight (T - g1));
    // layOutKnobRows gets the band's height so it can size its own top gap from it.
    layOutKnobRows (area.withTrimmedTop (T), T - g1);
}

void FX_DelayPanelBase::layOutTopBand (juce::Rectangle<int> band)
{
    const auto W = band.getWidth(), T1 = band.getHeight();
    const auto g2 = juce::jlimit (1, 12, truncMul (T1, 0.055f));
    // The ducking box on the right gets 59% of the width, and the options box gets the rest less
    // the gap g2. The jmin calls keep either box from getting a negative width.
    const auto R = truncPart (W, 0.59f);
    const auto left = band.withWidth (W - R - juce::jmin (g2, W - R));
    const auto right = band.withTrimmedLeft (W - R + juce::jmin (g2, R));
    juce::Path boxes;
    boxes.addRoundedRectangle (left.toFloat(), 2.0f);
    boxes.addRoundedRectangle (right.toFloat(), 2.0f);
    // Both boxes are drawn as one path of rounded rectangles beneath the controls.
    sectionPath.setPath (boxes);

    const auto p = truncMul (T1, 0.1f);
    const auto hIn = juce::jmax (0, T1 - 2 * p);
    auto leftInner = left.reduced (p);
    const auto w = leftInner.getWidth();
    auto& pingPong = getToggle ("d0");
    auto& rev = getToggle ("A0");
    if (! multiTapLayout)
    {
        const auto half = truncPart (w, 0.5f);
        const auto q = truncMul (hIn, 0.1f), s = truncMul (hIn, 0.13f);
        auto pingPongCell = leftInner.withWidth (half).reduced (q, s);
        rev.setBounds (leftInner.withTrimmedLeft (half).reduced (q, s));
        // Swap, while it shows, takes the lower half of the ping-pong cell.
        auto& swap = getToggle ("e0");
        if (swap.isVisible())
        {
            auto swapCell = pingPongCell.removeFromBottom (pingPongCell.getHeight() / 2);
            swap.setBounds (swapCell.withTrimmedTop (juce::jmin (swapCell.getHeight(), truncMul (hIn, 0.05f))));
        }
        pingPong.setBounds (pingPongCell);
    }
    else
    {
        const auto leftPart = truncPart (w, 0.61f);
        auto column = leftInner.withWidth (leftPart).reduced (truncMul (hIn, 0.07f), truncMul (hIn, 0.05f));
        column.removeFromRight (truncPart (column.getWidth(), 0.08f));
        const auto wc = column.getWidth();
        // Sync takes the upper 46% of the column, less 9% at its foot. A tenth of what remains is
        // skipped before the clock type.
        auto syncCell = column.removeFromTop (truncPart (column.getHeight(), 0.46f));
        syncCell.removeFromBottom (truncPart (syncCell.getHeight(), 0.09f));
        getToggle ("h0").setBounds (syncCell.reduced (truncMul (wc, 0.1f), 0));
        column.removeFromTop (truncPart (column.getHeight(), 0.1f));
        getClockType ("i0")->setBounds (column);
        // REV's vertical inset uses the clock type's height, so it has to be set after the column
        // has been cut.
        rev.setBounds (leftInner.withTrimmedLeft (leftPart).reduced (truncMul (hIn, 0.1f), truncMul (column.getHeight(), 0.13f)));
    }

    // The ducking controls: the icon, then Sens on the left and Rel at the right edge.
    auto rightInner = right.reduced (p);
    // The Duck label is about 0.9 of the inner height wide, followed by a gap of 0.12 of that
    // height.
    duckLabel.setBounds (rightInner.removeFromLeft (juce::jmin (rightInner.getWidth(), truncMul (hIn, 0.9f))));
    rightInner.removeFromLeft (juce::jmin (rightInner.getWidth(), truncMul (hIn, 0.12f)));
    const auto rw = rightInner.getWidth();
    // Sens takes the left 47%. Rel is as wide as the smaller of that and the remainder and sits
    // flush right, so the two never overlap.
    const auto sw = truncPart (rw, 0.47f);
    const auto relWidth = juce::jmin (sw, rw - sw);
    auto placeColumn = [this, hIn] (const char* key, juce::Rectangle<int> column)
    {
        // Each ducking column has its caption on the top 40%, a gap of a tenth of the rest, then
        // the number box.
        const auto capH = truncPart (hIn, 0.4f);
        getCaption (key)->setBounds (column.removeFromTop (capH));
        column.removeFromTop (truncMul (hIn - capH, 0.1f));
        getControl (key)->setBounds (column);
    };
    placeColumn ("w0", rightInner.withWidth (sw));
    placeColumn ("x0", rightInner.withTrimmedLeft (rw - relWidth));
}

void FX_DelayPanelBase::layOutKnobRows (juce::Rectangle<int> body, int bandHeight)
{
    const auto W = body.getWidth();
    const auto cw = truncMul (W, 0.22f), cg = truncMul (W, 0.04f);
    // Four columns of 22% with three gaps of 4% fill the whole width, so x0 only absorbs rounding.
    // With W = 500, cw and cg are about 110 and 20, which leaves almost nothing to centre.
    const auto x0 = body.getX() + (int) ((double) (W - 4 * cw - 3 * cg) * 0.5);
    auto columnX = [=] (int i) { return x0 + i * (cw + cg); };

    // A gap of 8% of the band height, clamped to 1..12 px, separates the rows from the band.
    body.removeFromTop (juce::jmin (body.getHeight(), juce::jlimit (1, 12, truncMul (bandHeight, 0.08f))));
    const auto Hb = body.getHeight();
    // The top row takes 49.3% of the rest. The bottom row, no taller than the top one, is pinned
    // to the body's bottom, so any spare height lands between the rows.
    const auto kh = truncPart (Hb, 0.493f);
    const auto h2 = juce::jmin (kh, Hb - kh);
    const auto top = body.getY(), top2 = body.getBottom() - h2;

    const auto ch = truncPart (kh, 0.28f);
    // Top-row captions are drawn shorter than their slot by 10% of it (1..8 px). This leaves a gap
    // above the knob, which starts where the slot ends.
    const auto chL = ch - juce::jmin (ch, juce::jlimit (1, 8, truncMul (ch, 0.1f)));
    auto placeTop = [&] (const char* key, int column)
    {
        getCaption (key)->setBounds (columnX (column), top, cw, chL);
        getControl (key)->setBounds (columnX (column), top + ch, cw, kh - ch);
    };

    // Multi-tap puts Time in column 0 and p0 in column 1. The normal arrangement instead fills
    // column 0 with sync above the clock type and moves Time to column 1.
    if (multiTapLayout)
    {
        placeTop ("k0", 0);
        placeTop ("p0", 1);
    }
    else
    {
        const auto cell = juce::Rectangle<int> (columnX (0), top, cw, kh).reduced (juce::jmax (1, truncMul (cw, 0.03f)), truncMul (kh, 0.09f));
        const auto colW = cell.getWidth();
        const auto rowH2 = cell.getHeight() - truncPart (cell.getHeight(), 0.13f);
        const auto sh = truncPart (rowH2, 0.43f);
        // Sync takes the top 43% of the cell's upper 87%. The clock type, no taller than sync,
        // ends where that span ends.
        const auto clockHeight = juce::jmin (sh, rowH2 - sh);
        getToggle ("h0").setBounds (cell.getX() + truncMul (colW, 0.09f), cell.getY(), juce::jmax (0, colW - 2 * truncMul (colW, 0.09f)), sh);
        getClockType ("i0")->setBounds (cell.getX(), cell.getY() + rowH2 - clockHeight, colW, clockHeight);
        placeTop ("k0", 1);
    }
    placeTop ("c0", 2);
    placeTop ("l0", 3);
    // The synced time knob takes the free time's bounds, so both occupy the same spot.
    getControl ("j0")->setBounds (getControl ("k0")->getBounds());

    // The FB caption band: inv at the right, a gap, xfb, and the caption in what is left.
    auto fbBand = juce::Rectangle<int> (columnX (3), top, cw, chL);
    // inv is about as wide as the caption is high, limited to the column width. xfb gets the same
    // width after a gap of a quarter of that height, and the FB caption keeps the rest.
    const auto invWidth = juce::jmin (cw, truncMul (chL, 1.05f));
    getToggle ("o0").setBounds (fbBand.removeFromRight (invWidth));
    fbBand.removeFromRight (juce::jmin (fbBand.getWidth(), truncMul (chL, 0.25f)));
    getToggle ("n0").setBounds (fbBand.removeFromRight (juce::jmin (fbBand.getWidth(), invWidth)));
    getCaption ("l0")->setBounds (fbBand);

    // In the bottom row, Input, HP, LP and Mix fill columns 0 to 3, each with a caption of 28% of
    // the row's height.
    const auto captionHeight = truncPart (h2, 0.28f);
    int column = 0;
    for (const auto* key : { "u0", "f0", "g0", "m0" })
    {
        getCaption (key)->setBounds (columnX (column), top2, cw, captionHeight);
        getControl (key)->setBounds (columnX (column), top2 + captionHeight, cw, h2 - captionHeight);
        ++column;
    }
}

juce::Rectangle<int> FX_DelayPanelBase::layOutBesideSecondSection (juce::Rectangle<int> inner)
{
    // The section's strip is 1.26455 times the height wide, or the whole width if that is
    // narrower. For an 800 × 200 body the strip is about 252 px, the gap about 49, and the
    // returned area starts some 301 px in.
    const auto D = juce::jmin (inner.getWidth(), truncMul (inner.getHeight(), 1.26455f));
    resizeDelayGlobalComps (inner.withWidth (D));
    const auto W1 = inner.getWidth() - D;
    const auto g = juce::jmin (W1, truncMul (W1, 0.09f));
    juce::Path line;
    // The separator is a 0.5 px line centred in the gap, drawn by separatorPath.
    line.addRectangle ((float) (inner.getX() + D) + (float) g * 0.5f - 0.25f, (float) inner.getY(), 0.5f, (float) inner.getHeight());
    separatorPath.setPath (line);
    return inner.withTrimmedLeft (D + g);
}
