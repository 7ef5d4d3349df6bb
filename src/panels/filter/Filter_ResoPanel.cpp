/*
 * Assembles the whole 3BP filter editor: a response display, three band-position dials, drive,
 * resonance, smooth and spread knobs, a drive toggle, a mode selector with its routing caption, a
 * frequency-range slider with drawn labels, the band-modulation box, and the LFO and envelope
 * columns. The constructor styles everything, then binds it all through setAttachment. The range
 * slider's ends refer to tree properties; each change restarts a 10 ms timer whose callback
 * redraws the range text and band dials. The band dials show frequencies computed from that range.
 * loadStateFromVt and initall push stored or default values into every child.
 */
#include "panels/filter/Filter_ResoPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "foundation/lookandfeel/QoTypefaces.h"
#include "panels/filter/FilterWidgets.h"
#include "widgets/controls/SliderGesture.h"

#include <cmath>

namespace
{
struct BandSpec
{
    const char* id;
    float defaultValue;
};
// Used as fallbacks when a stored state lacks a band, and as the initall values; the attachment
// binds each id directly.
constexpr BandSpec bandSpecs[Filter_ResoPanel::numBands] { { "A2_b0", 0.33f }, { "A2_c0", 0.5f }, { "A2_d0", 0.66f } };

struct KnobSpec
{
    const char* name;
    const char* head;
    float defaultValue;
    float fontSize;
    const char* tooltip;
};
// setAttachments takes each head as given, while loadStateFromVt reads head + "0" from a stored
// state.
constexpr KnobSpec knobSpecs[Filter_ResoPanel::numKnobs] {
    { "Drive", "A2_f", 0.0f, 1.4f, "Sets the drive amount" },
    { "Reso", "A2_e", 0.0f, 1.4f, "Sets the resonance level" },
    { "Smooth", "A2_m", 0.3f, 0.7f, "Sets the smoothness of the cutoff changes" },
    { "Stereo Spread", "A2_g", 0.5f, 0.7f,
      "Stereo spreads, BP1 will go to left channel, BP3 will go to right channel" },
};

// The first letter feeds the range slider's minimum and the second its maximum.
constexpr char rangeLetters[2] { 'w', 'x' };
// Each range change restarts this timer, so a burst of changes causes one redraw 10 ms after the
// last.
constexpr int rangeTimerMs = 10;

// int (x * f) held to 1 .. n.
int margin (int x, float f, int n)
{
    // Example: margin (1000, 0.009f, 12) is 9, and any size small enough to give 0 still yields 1.
    return juce::jlimit (1, n, (int) ((float) x * f));
}

float readFloat (const juce::ValueTree& state, const juce::String& id, float fallback)
{
    // A missing property yields the fallback; the value is parsed through its text, so numeric
    // strings also read.
    return state.getProperty (id, fallback).toString().getFloatValue();
}
} // namespace

Filter_ResoPanel::Filter_ResoPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterTree,
                                    QoParamAttacher& attacher, FilterEngineData& data)
    : display (data), tree (filterTree)
{
    // 50 Hz at 0 to about 20 kHz at 1, on a log axis.
    rangeTable.initialise ([] (double v) { return (double) std::exp (5.9915147f * (float) v + 3.912023f); }, 0.0, 1.0,
                           128);

    // The routing caption starts with the text for mode 0; resoModeChanged keeps it current
    // afterwards.
    setUpLabel (routeLabel, ResoModeButton::routingText (0), 0.65f);
    setUpLabel (smoothCaption, "Smooth", 0.6f);
    setUpLabel (spreadCaption, "Stereo Pan", 0.6f);
    for (int band = 0; band < numBands; ++band)
        setUpBandSlider (bandSliders[(size_t) band], band);
    for (int k = 0; k < numKnobs; ++k)
        setUpKnob (knobs[(size_t) k], knobSpecs[k].name, knobSpecs[k].fontSize, knobSpecs[k].tooltip);
    // Only smooth and spread become number boxes; drive and resonance stay rotary.
    setUpNumbox (knobs[smooth]);
    setUpNumbox (knobs[spread]);
    setUpRangeSlider();
    setUpDrivePosButton();

    // Children added later are drawn in front, so the background box path goes first and the range
    // slider and drive toggle go last.
    for (auto* c : std::initializer_list<juce::Component*> { &background, &rangeText, &display, &lfoPanel, &envPanel,
                                                             &modeButton, &bpModPanel, &routeLabel, &smoothCaption,
                                                             &spreadCaption })
        addAndMakeVisible (c);
    for (auto& slider : bandSliders)
        addAndMakeVisible (slider);
    for (auto& knob : knobs)
        addAndMakeVisible (knob);
    addAndMakeVisible (rangeSlider);
    addAndMakeVisible (drivePosButton);
    background.setFill (colorTheme->filterLabelBgColor);
    modeButton.onIndexChanged = [this] { resoModeChanged(); };

    // Binding comes last, once every child exists and is styled.
    setAttachment (apvts, attacher);
}

Filter_ResoPanel::~Filter_ResoPanel()
{
    // The timer is stopped and the Value listeners removed first, so no callback reaches a panel
    // that is being torn down.
    stopTimer (0);
    rangeSlider.getMinValueObject().removeListener (this);
    rangeSlider.getMaxValueObject().removeListener (this);
    // The attachments are dropped while the slider and button they hold still exist.
    drivePosAttachment.reset();
    for (auto& a : bandAttachments)
        a.reset();
    for (auto* c : std::initializer_list<juce::Component*> { &routeLabel, &smoothCaption, &spreadCaption,
                                                             &rangeSlider, &drivePosButton })
        c->setLookAndFeel (nullptr);
    for (auto& slider : bandSliders)
        slider.setLookAndFeel (nullptr);
    for (auto& knob : knobs)
        knob.knob.setLookAndFeel (nullptr);
}

void Filter_ResoPanel::setUpLabel (juce::Label& label, const juce::String& text, float fontSize)
{
    label.setLookAndFeel (&labelLook.get());
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false);
    label.setColour (juce::Label::backgroundColourId, colorTheme->unitBodyColor);
    label.setColour (juce::Label::textColourId, colorTheme->labelTextColor);
    QoLookProps::writeColour (label, QoPropKey::bgColor, colorTheme->unitBodyColor);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    label.getProperties().set (QoPropKey::fontFace, "Regular");
}

void Filter_ResoPanel::setUpBandSlider (juce::Slider& slider, int band)
{
    slider.setName ("BP" + juce::String (band + 1));
    slider.setTooltip ("Adjusts the bandpass frequency");
    slider.setLookAndFeel (&bpKnobLook.get());
    slider.getProperties().set (QoPropKey::fontSize, 1.2);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The dial sweeps 270 degrees clockwise, from 225 degrees (lower left) through the top to 135
    // degrees (lower right), and stops at both ends.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    slider.setColour (juce::Slider::backgroundColourId, colorTheme->unitBodyColor);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, colorTheme->filterAccentColor.darker (0.3f));
    slider.setColour (juce::Slider::thumbColourId, colorTheme->filterAccentColor);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
}

void Filter_ResoPanel::setUpKnob (QoModulatableKnob& knob, const juce::String& name, float fontSize,
                                  const juce::String& tooltip)
{
    FilterWidgets::setUpRotaryKnob (knob, name, fontSize, tooltip, 0, *colorTheme, normKnobLook.get());
}

void Filter_ResoPanel::setUpNumbox (QoModulatableKnob& knob)
{
    knob.bigSlotLayout = true;
    knob.modKnobPlacement = 0;
    knob.makeNumbox();
    auto& slider = knob.knob;
    slider.setColour (juce::Slider::thumbColourId, colorTheme->filterAccentColor.brighter (0.5f).withAlpha (0.1f));
    slider.setColour (juce::Slider::backgroundColourId, colorTheme->unitBodyColor.darker (0.35f));
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, colorTheme->filterAccentColor.darker (0.9f));
    slider.setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
}

void Filter_ResoPanel::setUpRangeSlider()
{
    rangeSlider.setLookAndFeel (&rangeLook.get());
    rangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    rangeSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff858585));
    rangeSlider.setColour (juce::Slider::backgroundColourId, colorTheme->unitBodyColor.darker (3.6f));
    rangeSlider.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    // Interval 0 keeps both ends continuous over 0..1.
    rangeSlider.setRange (0.0, 1.0, 0.0);
    rangeSlider.setTooltip ("Sets the frequency range of bandpass filters");
}

void Filter_ResoPanel::setUpDrivePosButton()
{
    drivePosButton.setLookAndFeel (&prePostLook.get());
    drivePosButton.setClickingTogglesState (true);
    drivePosButton.getProperties().set (QoPropKey::fontSize, 0.6);
    QoLookProps::writeColour (drivePosButton, QoPropKey::bgColor, colorTheme->unitBodyColor);
    QoLookProps::writeColour (drivePosButton, QoPropKey::outlineColor, colorTheme->filterAccentColor.darker (0.3f));
    drivePosButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->filterAccentColor.brighter (0.5f));
    drivePosButton.setColour (juce::TextButton::buttonColourId, colorTheme->unitBodyColor.darker (0.5f));
    drivePosButton.setColour (juce::TextButton::textColourOffId, colorTheme->filterAccentColor.darker (0.1f));
    drivePosButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
}

void Filter_ResoPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher)
{
    for (int band = 0; band < numBands; ++band)
    {
        auto& slider = bandSliders[(size_t) band];
        // Resetting first lets the old attachment release the slider before the new one is made;
        // plain assignment would build the new one while the old was still attached.
        bandAttachments[(size_t) band].reset();
        bandAttachments[(size_t) band] =
            std::make_unique<QoSliderParamAttachment> (apvts, bandSpecs[band].id, slider);
        // Replaces the attachment's text: a band position reads as its frequency in the range.
        slider.textFromValueFunction = [this] (double v)
        {
            // The position is mapped geometrically between lowHz and highHz, so 0.5 gives their
            // geometric mean: with 100 Hz to 10 kHz, about 1 kHz. lowHz and highHz are read at
            // each call, so the text follows the current range.
            return getFreqStr (std::exp (std::log (lowHz) + v * (std::log (highHz) - std::log (lowHz))));
        };
    }
    // The head "A2_" puts the slots on "A2_b1" to "A2_b4".
    bpModPanel.prepareParams (tree, attacher, "A2_");
    drivePosAttachment.reset();
    drivePosAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "A2_n0", drivePosButton);
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].setAttachments (apvts, tree, attacher, knobSpecs[k].head);
    knobs[smooth].knob.textFromValueFunction = [] (double v) { return juce::String (std::floor (100.0 * v)) + "%"; };
    knobs[spread].knob.textFromValueFunction = [] (double v) { return juce::String (std::floor (100.0 * v)); };
    for (auto k : { smooth, spread })
        knobs[k].knob.updateText();
    modeButton.setAttachment (apvts, "A2_a0");
    // Called once here so the routing caption matches the mode value the attachment has just
    // loaded.
    resoModeChanged();
    lfoPanel.setAttachment (apvts, tree, attacher);
    envPanel.setAttachment (apvts, tree, attacher);

    // The range is edited live and kept out of the undo history. Tree changes reach the
    // slider asynchronously, so a load on the host's thread is shown on the message thread.
    for (auto letter : rangeLetters)
    {
        const juce::Identifier id (juce::String ("A2_") + letter + "0");
        // A missing property is created with the control's default before referTo, so each slider
        // end refers to a real number.
        if (! tree.hasProperty (id))
            tree.setProperty (id, Filter_ResoCtrlPanelBase::defaultOf (letter), nullptr);
        auto& end = letter == 'w' ? rangeSlider.getMinValueObject() : rangeSlider.getMaxValueObject();
        end.referTo (tree.getPropertyAsValue (id, nullptr, false));
        // Both ends share this listener; valueChanged does not tell them apart.
        end.addListener (this);
    }
}

void Filter_ResoPanel::loadStateFromVt (juce::ValueTree state)
{
    bpModPanel.initall();
    lfoPanel.loadStateFromVt (state);
    envPanel.loadStateFromVt (state);
    for (int band = 0; band < numBands; ++band)
        setValueAsGesture (bandSliders[(size_t) band], readFloat (state, bandSpecs[band].id, bandSpecs[band].defaultValue));
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].initKnobUnit (readFloat (state, juce::String (knobSpecs[k].head) + "0", knobSpecs[k].defaultValue));
    drivePosButton.setToggleState (readFloat (state, "A2_n0", 0.0f) > 0.5f, juce::sendNotification);
    modeButton.setValue (readFloat (state, "A2_a0", 0.0f));
    // The range goes through storedValue, so missing ends fall back to the control defaults, and
    // setRange sets both ends in one call.
    setRange (Filter_ResoCtrlPanelBase::storedValue (state, 'w'), Filter_ResoCtrlPanelBase::storedValue (state, 'x'));
}

void Filter_ResoPanel::initall()
{
    drivePosButton.setToggleState (false, juce::sendNotification);
    bpModPanel.initall();
    modeButton.setValue (0.0f);
    lfoPanel.initall();
    envPanel.initall();
    for (int band = 0; band < numBands; ++band)
        setValueAsGesture (bandSliders[(size_t) band], bandSpecs[band].defaultValue);
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].initKnobUnit (knobSpecs[k].defaultValue);
    setRange (Filter_ResoCtrlPanelBase::defaultOf ('w'), Filter_ResoCtrlPanelBase::defaultOf ('x'));
}

void Filter_ResoPanel::setRange (double low, double high)
{
    // Both ends at once: set one by one, an end could not pass the other's old place.
    rangeSlider.setMinAndMaxValues (low, high, juce::sendNotification);
}

void Filter_ResoPanel::checkModListenerState()
{
    for (auto& knob : knobs)
        for (auto& slot : knob.modKnobs)
            slot.setListenerIfNotYet();
    lfoPanel.checkModListenerState();
    envPanel.checkModListenerState();
    bpModPanel.checkModListenerState();
}

void Filter_ResoPanel::updateDisp()
{
    display.forceToRepaint();
}

void Filter_ResoPanel::resoModeChanged()
{
    routeLabel.setText (ResoModeButton::routingText (modeButton.getCurrentIndex()), juce::dontSendNotification);
}

juce::String Filter_ResoPanel::getFreqStr (double hz)
{
    // Under 100 Hz the value keeps two decimals and under 1 kHz one; above that it is shown in kHz
    // with two decimals, all floored. Example: 55.678 Hz floors to 55.67 Hz, and 12345 Hz gives
    // floor (1234.5) x 0.01, or 12.34 kHz.
    if (hz < 100.0)
        return juce::String (std::floor (hz * 100.0) * 0.01) + "Hz";
    if (hz < 1000.0)
        return juce::String (std::floor (hz * 10.0) * 0.1) + "Hz";
    return juce::String (std::floor (hz * (double) 0.1f) * 0.01) + "kHz";
}

// The table holds 128 samples of the curve, and processSample interpolates between them, holding
// positions outside 0..1 to the ends.
double Filter_ResoPanel::rangeHz (double position) const
{
    return rangeTable.processSample (position);
}

void Filter_ResoPanel::updateFreqRangePath()
{
    // The title and the two end frequencies share one area: the title centred, the low end at the
    // left and the high end at the right. All three become one path for the drawable.
    const auto area = rangeTextArea;
    const auto font = juce::Font (getTypefaceForName ("Medium")).withHeight (0.75f * area.getHeight()).boldened();
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, "Freq Range", area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          juce::Justification::centred, 1, 0.5f);

    // Each end is held against the other so that lowHz never ends above highHz; both are kept for
    // the band dials' text.
    lowHz = rangeHz (rangeSlider.getMinValue());
    highHz = juce::jmax (highHz, lowHz);
    lowText = getFreqStr (lowHz);
    glyphs.addFittedText (font, lowText, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          juce::Justification::centredLeft, 1, 0.5f);

    highHz = rangeHz (rangeSlider.getMaxValue());
    lowHz = juce::jmin (lowHz, highHz);
    highText = getFreqStr (highHz);
    glyphs.addFittedText (font, highText, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          juce::Justification::centredRight, 1, 0.5f);

    juce::Path path;
    glyphs.createPath (path);
    rangeText.setPath (path);
    // The text turns grey while the panel is disabled; enablementChanged redraws it for that.
    rangeText.setFill (juce::Colour (isEnabled() ? 0xffccccccu : 0xff808080u));
}

void Filter_ResoPanel::valueChanged (juce::Value&)
{
    startTimer (0, rangeTimerMs);
}

void Filter_ResoPanel::timerCallback (int id)
{
    // Timers are one-shot: each is stopped in its callback, and ids other than 0 do nothing else.
    stopTimer (id);
    if (id != 0)
        return;
    updateFreqRangePath();
    // The band dials are repainted because their value text depends on the lowHz and highHz just
    // updated.
    for (auto& slider : bandSliders)
        slider.repaint();
}

void Filter_ResoPanel::enablementChanged()
{
    updateFreqRangePath();
}

void Filter_ResoPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    // Columns.
    const int a = margin (W, 0.009f, 12);
    const int I = juce::jmax (W - 2 * a, 0);
    const int L = (int) (0.22f * (float) I);
    const int R = juce::jmin ((int) (0.55f * (float) L), I - L);
    const int M0 = I - L - R;
    const int b = margin (M0, 0.035f, 12);
    const int c = juce::jmin (margin (L, 0.05f, 12), M0 - 2 * b);
    const int Mx = a + L + b + c;
    const int Mw = juce::jmax (M0 - 2 * b - c, 0);

    // Rows.
    const int h2 = juce::jmax (H - 2, 0);
    const int Yb = (int) (0.99f * (float) h2);
    const int T = juce::jmin (1 + margin (h2, 0.03f, 14), Yb);
    const int C = Yb - T;

    // Left column: the LFO and envelope boxes.
    const int U = (int) (0.5f * (float) C);
    const int e = juce::jmin (margin (C - U, 0.05f, 12), C - U);
    const juce::Rectangle<int> upperBox (a, T, L, U), lowerBox (a, T + U + e, L, juce::jmax (C - U - e, 0));
    juce::Path boxes;
    boxes.addRoundedRectangle (upperBox.toFloat(), 2.0f);
    boxes.addRoundedRectangle (lowerBox.toFloat(), 2.0f);
    background.setPath (boxes);
    const int boxInset = margin (L, 0.02f, 10);
    lfoPanel.setBounds (upperBox.reduced (boxInset));
    envPanel.setBounds (lowerBox.reduced (boxInset));

    // Display, and the area below it.
    const int D = (int) (0.3f * (float) C);
    display.setBounds (Mx, T, Mw, D);
    const int g = juce::jmin (margin (D, 0.125f, 10), C - D);
    const int Atop = T + D + g, Ah = juce::jmax (C - D - g, 0);

    // Knob row: Drive left, Reso right, the toggle under Drive.
    const int k = margin (D, 0.07f, 20);
    const int Kx = Mx + k, Ka = juce::jmax (Mw - 2 * k, 0);
    const int Kw = (int) (0.155f * (float) Ka);
    // The knob row is trimmed by q1 at the top and q2 at the bottom (12% and 39% of Ah). Drive and
    // resonance are each Kw, 15.5% of Ka, wide, at the left and right ends.
    const int q1 = juce::jmin (margin (Ah, 0.12f, 64), Ah);
    const int q2 = juce::jmin (margin (Ah, 0.39f, 96), Ah - q1);
    const int Ky = Atop + q1, Kh = Ah - q1 - q2;
    const int Rw2 = juce::jmin (Kw, Ka - Kw);
    const int ki = margin (Kw, 0.02f, 10);
    const juce::Rectangle<int> driveBox (Kx + ki, Ky, juce::jmax (Kw - 2 * ki, 0), Kh);
    knobs[drive].setBounds (driveBox);
    knobs[reso].setBounds (Kx + Ka - Rw2 + ki, Ky, juce::jmax (Rw2 - 2 * ki, 0), Kh);
    // The drive toggle sits below the drive knob's box, 15% of Kh lower and 30% of Kh tall, with
    // 5% of the box's width trimmed on each side.
    const int tx = (int) (0.05f * (float) driveBox.getWidth());
    drivePosButton.setBounds (driveBox.getX() + tx, driveBox.getBottom() + (int) (0.15f * (float) Kh),
                              juce::jmax (driveBox.getWidth() - 2 * tx, 0), (int) (0.3f * (float) Kh));

    // Centre: band sliders, band modulation and the range.
    const int cw0 = juce::jmax (Ka - Kw - Rw2, 0);
    const int ci = margin (cw0, 0.06f, 12);
    const int Cx = Kx + Kw + ci, Cw = juce::jmax (cw0 - 2 * ci, 0);
    // The band dials take the top Ah - S of the band area; each is 29% of Cw wide with 3% gaps,
    // and the three are centred across Cw.
    const int S = (int) (0.59f * (float) Ah);
    const int s = (int) (0.29f * (float) Cw), sp = (int) (0.03f * (float) Cw);
    const int bandX = Cx + (int) (0.5f * (float) (Cw - 3 * s - 2 * sp));
    for (int band = 0; band < numBands; ++band)
        bandSliders[(size_t) band].setBounds (bandX + band * (s + sp), Atop, juce::jmax (s, 0), Ah - S);

    // The lower part S is split into paddings p1 and p2 and the height Q; the modulation box fills
    // Q above its bottom quarter r, which holds the range slider.
    const int p1 = juce::jmin (margin (S, 0.1f, 12), S);
    const int p2 = juce::jmin (margin (S - p1, 0.14f, 14), S - p1);
    const int Q = S - p1 - p2, Ly = Atop + Ah - S + p1;
    const int r = (int) (0.25f * (float) Q);
    const int o = margin (Cw, 0.03f, 24);
    const int p3 = juce::jmin (margin (Q - r, 0.05f, 16), Q - r);
    bpModPanel.setBounds (Cx + o, Ly, juce::jmax (Cw - 2 * o, 0), juce::jmax (Q - r - p3, 0));

    const int t1 = margin (Cw, 0.07f, 12);
    const int Rx = Cx + t1, Rw = Cw - 2 * t1;
    const int p4 = juce::jmin (margin (r, 0.11f, 20), r);
    const int Sh = r - p4;
    const int si = margin (Sh, 0.2f, 10);
    rangeSlider.setBounds (Rx + si, Ly + Q - r, juce::jmax (Rw - 2 * si, 0), juce::jmax (Sh, 0));
    // The range text goes under the slider, taking 90% of the height left to the panel's bottom.
    // Its side padding is 10% of Rw up to 18, or 1 when Rw is under 10.
    const float pad = Rw < 10 ? 1.0f : juce::jmin (0.1f * (float) Rw, 18.0f);
    const float sliderBottom = (float) rangeSlider.getBottom();
    rangeTextArea = { (float) Rx + pad, sliderBottom, juce::jmax ((float) Rw - 2.0f * pad, 0.0f),
                      juce::jmax (0.9f * ((float) H - sliderBottom), 0.0f) };

    // Right column: mode, then Smooth and Stereo Pan.
    const int o2 = margin (R, 0.14f, 18);
    // The right column's top block, from T to Ys just under the display's bottom, holds the mode
    // button. Smooth and Stereo Pan split the rest down to Yb, each taking 46% at most.
    const int rx = a + I - R + o2, rw = juce::jmax (R - 2 * o2, 0);
    const int Ys = juce::jmin (T + D + margin (D, 0.12f, 14), Yb);
    const int Uh = Ys - T;
    const int p5 = juce::jmin (margin (Uh, 0.12f, 24), Uh);
    const int v = (int) (0.06f * (float) (Uh - p5));
    modeButton.setBounds (rx, T + v, rw, juce::jmax (Uh - p5 - 2 * v, 0));

    const int li = margin (Yb - Ys, 0.03f, 12);
    const int Li = juce::jmax (Yb - Ys - 2 * li, 0);
    const int Tb = (int) (0.46f * (float) Li);
    const int Bb = juce::jmin (Tb, Li - Tb);
    auto layoutBlock = [rx, rw] (int top, int height, float captionShare, juce::Label& caption, QoModulatableKnob& knob)
    {
        const int ch = (int) (captionShare * (float) height);
        const int gap = juce::jmin (1, height - ch);
        caption.setBounds (rx, top, rw, ch);
        knob.setBounds (rx, top + ch + gap, rw, juce::jmax (height - ch - gap, 0));
    };
    layoutBlock (Ys + li, Tb, 0.34f, smoothCaption, knobs[smooth]);
    layoutBlock (Ys + li + Li - Bb, Bb, 0.31f, spreadCaption, knobs[spread]);

    // Called last because it reads the rangeTextArea set just above.
    updateFreqRangePath();
}
