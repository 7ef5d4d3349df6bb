/*
 * A two-button radio switch whose chosen index is kept in value and stored through a hidden slider
 * bound to a unit property. A click runs buttonClicked, which writes the slider (and so the
 * property) and then tells the enclosing Shaper_AdvancedPanel. Changes that reach the slider's
 * Value from elsewhere, such as an undo, restart a 100 ms timer. timerCallback then moves the
 * buttons and tells the panel. Until prepareParams runs, button 0 is on and value is 0.
 */
#include "panels/mod/curveeditor/addDelButtonOption.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/curveeditor/Shaper_AdvancedPanel.h"
#include "plugin/QoParamAttacher.h"

addDelButtonOption::addDelButtonOption()
{
    const char* labels[] = { "Double-click", "Right-click" };
    const char* tooltips[] = { "Adding a control with double click", "Adding a control with right click" };
    for (int i = 0; i < 2; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        // A shared radio group ID makes switching one button on turn the other off.
        button.setRadioGroupId (1000);
        button.setLookAndFeel (&look.get());
        button.setClickingTogglesState (true);
        button.getProperties().set (QoPropKey::fontSize, 0.8f);
        QoLookProps::writeColour (button, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.5f));
        // buttonClicked reads this property back as the mode, so the mode comes from the property
        // and not from the array position.
        button.getProperties().set (QoPropKey::index, i);
        button.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
        button.setColour (juce::TextButton::buttonColourId, colorTheme->displayBgColor);
        button.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
        button.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor.darker (0.4f));
        button.setButtonText (labels[i]);
        button.setTooltip (tooltips[i]);
        button.onClick = [this, i] { buttonClicked (i); };
    }
    // The joined edges make the pair draw as one segmented control.
    buttons[0].setConnectedEdges (juce::Button::ConnectedOnRight);
    buttons[1].setConnectedEdges (juce::Button::ConnectedOnLeft);
    buttons[0].setToggleState (true, juce::dontSendNotification);
}

addDelButtonOption::~addDelButtonOption()
{
    // The pending follow-up is stopped and the listener detached before the slider and buttons go.
    stopTimer (0);
    slider.getValueObject().removeListener (this);
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void addDelButtonOption::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& id)
{
    juce::Identifier property (id);
    // The slider's range is 0 to 2 in steps of 1, so the stored value is 0, 1 or 2.
    attacher.attachToSlider (tree, property, 0.0f, { 0.0, 2.0, 1.0 }, slider);
    slider.getValueObject().addListener (this);
    // A stored 2 is clamped to mode 1 here.
    value = juce::jlimit (0, 1, (int) slider.getValue());
    // No notification is sent, so setting up does not run buttonClicked and write the property
    // back.
    buttons[(size_t) value].setToggleState (true, juce::dontSendNotification);
}

// The synchronous notification runs the button's onClick, so the mode is stored too. For example,
// setValue (1.7f) selects button 1.
void addDelButtonOption::setValue (float mode) { buttons[(size_t) juce::jlimit (0, 1, (int) mode)].setToggleState (true, juce::sendNotificationSync); }

void addDelButtonOption::buttonClicked (int index)
{
    auto& button = buttons[(size_t) index];
    // Only the button that ends up on acts; a click that leaves it off is ignored.
    if (! button.getToggleState())
        return;

    const int mode = (int) button.getProperties().getWithDefault (QoPropKey::index, 0);
    // Choosing the current mode again writes nothing and notifies no one.
    if (mode == value || mode < 0)
        return;

    value = mode;
    // Writing the slider also fires valueChanged. Since value already matches, the later
    // timerCallback finds no difference and does nothing.
    slider.setValue (mode, juce::sendNotificationSync);
    if (auto* window = findParentComponentOfClass<Shaper_AdvancedPanel>())
        window->addDelOptButtonChanged();
}

void addDelButtonOption::timerCallback (int timerId)
{
    stopTimer (timerId);
    // The jmin maps a stored 2 to 1, and the check below ignores negatives.
    const int v = juce::jmin ((int) slider.getValue(), 1);
    if (v != value && v >= 0)
    {
        value = v;
        // No notification is sent, so buttonClicked does not write the slider a second time.
        buttons[(size_t) v].setToggleState (true, juce::dontSendNotification);
        // The edit panel follows too, so the switch never shows a mode it does not use.
        if (auto* window = findParentComponentOfClass<Shaper_AdvancedPanel>())
            window->addDelOptButtonChanged();
    }
}

void addDelButtonOption::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void addDelButtonOption::resized()
{
    const int w2 = juce::jmax (getWidth() - 2, 0), h2 = juce::jmax (getHeight() - 2, 0);
    const int bw = (int) (0.49f * (float) w2);
    // The buttons are centred. For a width of 167, bw = 80 and x0 = 3, so the buttons sit at x 3
    // and 83.
    const int x0 = 1 + (int) ((float) (w2 - 2 * bw) * 0.5f);
    buttons[0].setBounds (x0, 1, bw, h2);
    buttons[1].setBounds (x0 + bw, 1, bw, h2);
}
