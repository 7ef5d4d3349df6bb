/*
 * A clock-rate panel: a sync toggle switches between a synced division knob with its clock-type
 * selector and a free-rate knob in hertz, the two knobs sharing one area. prepareParams binds
 * everything to state-tree properties named from a head string and stores the defaults that
 * initall later restores, so it must run first. Changes of the sync state and of the clock type
 * both reach valueChanged, which swaps visibility and schedules a delayed repaint so the division
 * text gets its clock-type suffix.
 */
#include "widgets/controls/RateCtrlPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

namespace
{
// The sync knob's range 0..13 in steps of 1 indexes these entries; divisionText clamps anything
// outside it.
const char* const divisionNames[RateCtrlPanel::numDivisions] {
    "128/1", "64/1", "32/1", "16/1", "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64"
};
constexpr int clockSuffixDelayMs = 150;
// Only the first two modulation slots of each knob are coloured and hooked up here.
constexpr int slotsPerKnob = 2;
} // namespace

RateCtrlPanel::RateCtrlPanel (juce::Colour thumbColour) : bgColor (colorTheme->unitBodyColor)
{
    addAndMakeVisible (clockTypeButton);

    addAndMakeVisible (syncButton);
    syncButton.setButtonText ("sync");
    syncButton.setLookAndFeel (&syncButtonLook.get());
    syncButton.setClickingTogglesState (true);
    syncButton.setTooltip ("BPM synced speed");
    syncButton.getProperties().set (QoPropKey::svgName, "sync");
    QoLookProps::writeColour (syncButton, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.4f));
    syncButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
    syncButton.setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
    syncButton.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
    syncButton.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);
    // Every change of the toggle state, by a click or by its bound property, reaches valueChanged.
    syncButton.getToggleStateValue().addListener (this);

    setUpKnob (syncRateKnob, "SyncRate", thumbColour);
    setUpKnob (freeRateKnob, "FreeRate", thumbColour);
}

RateCtrlPanel::~RateCtrlPanel()
{
    stopTimer (0);
    syncButton.setLookAndFeel (nullptr);
}

void RateCtrlPanel::setUpKnob (QoModulatableKnob& knob, const juce::String& name, juce::Colour thumbColour)
{
    addAndMakeVisible (knob);
    auto& slider = knob.knob;
    slider.setName (name);
    knob.setBgColor (colorTheme->unitBodyColor);
    slider.setColour (juce::Slider::textBoxTextColourId, colorTheme->labelTextColor);
    slider.setColour (juce::Slider::thumbColourId, thumbColour.brighter (0.5f).withAlpha (0.1f));
    for (int j = 0; j < slotsPerKnob; ++j)
        knob.modKnobs[(size_t) j].setOutlineColor (colorTheme->modSlotOutlineColor);
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    slider.getProperties().set (QoPropKey::fontSize, 0.69);
    knob.modKnobRatio = 0.25f;
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, colorTheme->knobTextBoxBgColor);
    // Sensitivity 1, threshold 1 pixel, the theme's offset, and ctrl or alt switches between
    // velocity and normal dragging.
    slider.setVelocityModeParameters (
        1.0, 1, colorTheme->knobVelocityOffset, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    slider.setTooltip ("Sets the clock speed");
    knob.modKnobPlacement = 0;
    // Placement 0 puts the slots below the knob, in the big slot layout.
    knob.bigSlotLayout = true;
    knob.makeNumbox();
}

void RateCtrlPanel::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head,
                                   bool syncOnByDefault, int division, float maxRateHz, float freeRate)
{
    syncDefault = syncOnByDefault;
    divisionDefault = division;
    freeRateDefault = freeRate;

    // Property names for a head "X": sync "Xh0", clock type "Xi0", sync knob "Xj0", free knob
    // "Xk0", and the modulation slots of both knobs on "Xk".
    juce::Identifier syncId (head + "h0");
    attacher.attachToButton (tree, syncId, syncDefault, syncButton, true);
    clockTypeButton.prepareParams (tree, attacher, head + "i0");
    // Listening to the selector's value sends clock-type changes to valueChanged as well.
    clockTypeValue.referTo (clockTypeButton.valueSlider.getValueObject());
    clockTypeValue.addListener (this);

    syncRateKnob.prepareParams (tree, attacher, head + "j", (float) divisionDefault, { 0.0, 13.0, 1.0, 1.0 },
                                head + "k");
    // The text reads the clock type when it is drawn, so a change of type needs a repaint to show.
    syncRateKnob.knob.textFromValueFunction = [this] (double v)
    { return divisionText (v, clockTypeButton.getCurrentIndex()); };

    // An empty modHead puts this knob's slots on "k", the same head as the sync knob's slots.
    freeRateKnob.prepareParams (tree, attacher, head + "k", freeRateDefault, { 0.0, 1.0, 0.0, 1.0 }, {});
    freeRateKnob.knob.textFromValueFunction = [maxRateHz] (double v) { return freeRateText (v, maxRateHz); };
    // Sets the initial visibility from the bound sync state.
    valueChanged (clockTypeValue);
}

juce::String RateCtrlPanel::divisionText (double v, int clockType)
{
    // Example: v = 9.4 with clock type 1 gives "1/4T"; v = 20 with type 0 gives "1/64".
    const auto n = juce::jlimit (0, numDivisions - 1, (int) v);
    return juce::String (divisionNames[n]) + (clockType == 1 ? "T" : clockType == 2 ? "D" : "");
}

juce::String RateCtrlPanel::freeRateText (double v, double maxRateHz)
{
    // 0.01 Hz at 0 up to the top rate at 1 on an exponential scale, in steps of
    // 0.01 Hz.
    constexpr double ln300 = 5.703782474656201, inv299 = 0.0033444816053511705;
    const double m = maxRateHz * 100.0;
    // Example with a top rate of 20 Hz and v = 0.5: m = 2000, exp(0.5 * ln300) - 1 is about 16.32,
    // times 1999 / 299 is about 109.1, plus 1 and floored gives 110 hundredths, that is 1.1 Hz.
    const double d = std::floor (1.0 + (m - 1.0) * (std::exp (v * ln300) - 1.0) * inv299);
    auto text = juce::String (d * 0.01);
    // A number of four characters or fewer is padded with spaces to five before the unit.
    if (text.length() <= 4)
        text = text.paddedRight (' ', 5);
    return text + "Hz";
}

void RateCtrlPanel::valueChanged (juce::Value&)
{
    const bool on = syncButton.getToggleState();
    syncRateKnob.setVisible (on);
    clockTypeButton.setVisible (on);
    freeRateKnob.setVisible (! on);
    // The 150 ms delay outlasts the selector's 100 ms mirror, so an outside change of clock type
    // reaches getCurrentIndex before the repaint.
    if (on)
        startTimer (0, clockSuffixDelayMs);
}

void RateCtrlPanel::timerCallback (int timerId)
{
    if (timerId != 0)
        return;
    stopTimer (0);
    syncRateKnob.knob.repaint(); // the division text picks up the clock type's suffix
}

void RateCtrlPanel::initall()
{
    // With notification, so the bound property is written and valueChanged resets the visibility.
    syncButton.setToggleState (syncDefault, juce::sendNotification);
    syncRateKnob.initKnobUnit ((float) divisionDefault);
    freeRateKnob.initKnobUnit (freeRateDefault);
}

void RateCtrlPanel::checkModListenerState()
{
    for (auto* knob : { &syncRateKnob, &freeRateKnob })
        for (int j = 0; j < slotsPerKnob; ++j)
            knob->modKnobs[(size_t) j].setListenerIfNotYet();
}

void RateCtrlPanel::setBgColor (juce::Colour c)
{
    clockTypeButton.setBgColor (c);
    bgColor = c;
    // The sync button's unlit colour follows the panel background.
    syncButton.setColour (juce::TextButton::buttonColourId, c);
    syncRateKnob.setBgColor (c);
    freeRateKnob.setBgColor (c);
    repaint();
}

void RateCtrlPanel::setModThumbColor (juce::Colour c)
{
    for (auto* knob : { &syncRateKnob, &freeRateKnob })
        for (int j = 0; j < slotsPerKnob; ++j)
            knob->modKnobs[(size_t) j].setOutlineColor (c);
}

void RateCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (bgColor);
}

void RateCtrlPanel::resized()
{
    const int x0 = 1, y0 = 1;
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    // Example: 100 by 80 gives inner 98 by 78, a 19 pixel sync button at (1, 1), a gap of 3, the
    // clock type at x 23 and 76 wide, a gap of 8, and the knob area at y 28, 51 high.
    const int r = juce::jmin ((int) ((float) h * 0.25f), h);
    const int b = juce::jmin (r, w);
    syncButton.setBounds (x0, y0, b, r);
    const int g = juce::jmin ((int) ((float) b * 0.2f), w - b);
    clockTypeButton.setBounds (x0 + b + g, y0, w - b - g, r);
    const int g2 = juce::jmin ((int) ((float) (h - r) * 0.15f), h - r);
    const juce::Rectangle<int> knobArea (x0, y0 + r + g2, w, h - r - g2);
    // Both knobs take the same area; valueChanged keeps only one of them visible.
    syncRateKnob.setBounds (knobArea);
    freeRateKnob.setBounds (knobArea);
}
