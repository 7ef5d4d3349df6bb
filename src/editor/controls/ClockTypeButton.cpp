/*
 * Keeps three radio buttons and a hidden slider in step. A click on a newly lit button writes its
 * index to the slider, which the attacher binds to the state tree. Any change of the slider's
 * value restarts a 100 ms timer, and its callback lights the matching button without notification.
 * currentIndex records the lit index so that both directions skip unchanged values. The value
 * listener exists only after prepareParams, so changes before that call are not mirrored.
 */
#include "editor/controls/ClockTypeButton.h"

#include "lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

namespace
{
constexpr int mirrorDelayMs = 100;
// Radio groups act among sibling components, so other instances using the same id do not
// interfere.
constexpr int radioGroup = 1000;

struct Choice
{
    const char* text;
    const char* tooltip;
};
// The order N, T, D fixes the indices 0, 1 and 2 written to the slider.
constexpr Choice choices[ClockTypeButton::numButtons] {
    { "N", "The clock becomes normal notes" },
    { "T", "The clock becomes triplet notes" },
    { "D", "The clock becomes dotted notes" },
};
} // namespace

ClockTypeButton::ClockTypeButton (bool isVertical) : vertical (isVertical)
{
    valueSlider.setName ("ClockType");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (radioGroup, juce::sendNotification);
        b.setLookAndFeel (&look.get());
        b.setClickingTogglesState (true);
        b.getProperties().set (QoPropKey::fontSize, 1.0);
        QoLookProps::writeColour (b, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.5f));
        b.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
        b.setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
        b.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
        b.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);
        b.setButtonText (choices[i].text);
        b.setTooltip (choices[i].tooltip);
        b.getProperties().set (QoPropKey::index, i);
        // Capturing the array element by reference is valid because the buttons live as long as
        // this component.
        b.onClick = [this, &b] { buttonClicked (b); };

        const bool first = i == 0, last = i == numButtons - 1;
        const int before = vertical ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft;
        const int after = vertical ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight;
        // For a horizontal strip, button 0 is joined only on its right, button 1 on both sides and
        // button 2 only on its left.
        b.setConnectedEdges ((first ? 0 : before) | (last ? 0 : after));
    }
}

ClockTypeButton::~ClockTypeButton()
{
    // Stopped first so no timer callback runs while the members are being destroyed.
    stopTimer (0);
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void ClockTypeButton::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id)
{
    juce::Identifier property (id);
    // The range is 0 to 2 in whole steps, one value for each button.
    attacher.attachToSlider (tree, property, 0.0f, { 0.0, 2.0, 1.0, 1.0 }, valueSlider);
    valueSlider.getValueObject().addListener (this);
    // Clamping means an out-of-range stored value lights an end button. Lighting without
    // notification avoids writing the value straight back.
    currentIndex = juce::jlimit (0, numButtons - 1, (int) valueSlider.getValue());
    buttons[(size_t) currentIndex].setToggleState (true, juce::dontSendNotification);
}

void ClockTypeButton::setValue (float v)
{
    // The notification reaches onClick and so buttonClicked, which writes the index unless it is
    // already current.
    buttons[(size_t) juce::jlimit (0, numButtons - 1, (int) v)].setToggleState (true, juce::sendNotification);
}

void ClockTypeButton::setBgColor (juce::Colour c)
{
    bgColor = c;
    for (auto& b : buttons)
        b.setColour (juce::TextButton::buttonColourId, c);
    repaint();
}

void ClockTypeButton::buttonClicked (juce::Button& b)
{
    // Lighting one button turns the others off with notification, and those calls arrive here with
    // the toggle off.
    if (! b.getToggleState())
        return; // the radio group turning a button off
    const int index = (int) b.getProperties().getWithDefault (QoPropKey::index, 0);
    if (index == currentIndex || index < 0)
        return;
    currentIndex = index;
    // The write returns through valueChanged. When the timer fires, the value equals currentIndex,
    // so nothing is lit again.
    valueSlider.setValue (index, juce::sendNotification);
}

void ClockTypeButton::valueChanged (juce::Value&)
{
    // Restarted on each change, so a burst (a preset load, undo) is mirrored
    // once.
    startTimer (0, mirrorDelayMs);
}

void ClockTypeButton::timerCallback (int)
{
    stopTimer (0);
    const int v = (int) valueSlider.getValue();
    // A value above 2 lights the last button, while currentIndex keeps the raw value.
    if (v != currentIndex && v >= 0)
        light (v);
}

void ClockTypeButton::light (int index)
{
    currentIndex = index;
    buttons[(size_t) juce::jmin (index, numButtons - 1)].setToggleState (true, juce::dontSendNotification);
}

void ClockTypeButton::paint (juce::Graphics& g)
{
    g.fillAll (bgColor);
}

void ClockTypeButton::resized()
{
    const auto inner = getLocalBounds().reduced (1);
    const int x = inner.getX(), y = inner.getY();
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    // For example, a horizontal strip 102 wide gives w 100, cells 32 wide and a start offset of 2
    // that centres the three cells.
    const int cell = vertical ? (int) ((float) h * 0.33f) : (int) ((float) w * 0.32f);
    const int start = (int) ((float) ((vertical ? h : w) - numButtons * cell) * 0.5f);
    for (int i = 0; i < numButtons; ++i)
    {
        if (vertical)
            buttons[(size_t) i].setBounds (x, y + start + i * cell, w, cell);
        else
            buttons[(size_t) i].setBounds (x + start + i * cell, y, cell, h);
    }
}
