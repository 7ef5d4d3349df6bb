/*
 * Puts one toggle button per choice over a value slider bound to a state-tree property. A click
 * writes the lit button's index to the slider at once. Every change of the value is coalesced
 * through the AsyncUpdater, and the buttons are relit only when the update runs. currentIndex
 * always holds a clamped button index, while the lit button can be none.
 */
#include "widgets/controls/QoAsyncSelector.h"

#include "plugin/QoParamAttacher.h"

QoAsyncSelector::QoAsyncSelector (const Choice* choices, int numChoices, juce::NotificationType notification)
    : fillColour (colorTheme->displayBgColor), setNotification (notification)
{
    valueSlider.setName ("Waveform");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    for (int i = 0; i < numChoices; ++i)
    {
        auto* b = buttons.add (std::make_unique<juce::TextButton>());
        addAndMakeVisible (b);
        QoSelectorButtons::prepare (*b, i, choices[i]);
        b->addListener (this);
    }
}

QoAsyncSelector::~QoAsyncSelector()
{
    // Any queued update and the value listener are dropped first, so neither calls into the
    // selector after this point.
    cancelPendingUpdate();
    valueSlider.getValueObject().removeListener (this);
}

void QoAsyncSelector::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id)
{
    juce::Identifier property (id);
    // The range runs from 0 to the last button index, in steps of 1.
    attacher.attachToSlider (tree, property, 0.0f, { 0.0, (double) (buttons.size() - 1), 1.0, 1.0 }, valueSlider);
    valueSlider.getValueObject().addListener (this);
    // Stored values may lie outside the buttons; only a clamped index lights one.
    currentIndex = juce::jlimit (0, buttons.size() - 1, QoSelectorButtons::indexFromValue (valueSlider.getValue()));
    // The button is lit without notification, so buttonClicked does not write the value back.
    buttons[currentIndex]->setToggleState (true, juce::dontSendNotification);
}

void QoAsyncSelector::setWaveform (int index) { valueSlider.setValue (index, setNotification); }

void QoAsyncSelector::setBgColor (juce::Colour c)
{
    fillColour = c;
    for (auto* b : buttons)
        b->setColour (juce::TextButton::buttonColourId, c);
    repaint();
}

juce::Rectangle<int> QoAsyncSelector::innerBounds() const { return { 1, 1, juce::jmax (getWidth() - 2, 0), juce::jmax (getHeight() - 2, 0) }; }

void QoAsyncSelector::layOutRow (float cellShare)
{
    const auto inner = innerBounds();
    // Example: an inner width of 100, a share of 0.2 and four buttons give 20-pixel cells starting
    // at x = 1 + (100 − 80) / 2 = 11.
    const int cell = (int) ((float) inner.getWidth() * cellShare);
    const int start = inner.getX() + (int) ((float) (inner.getWidth() - buttons.size() * cell) * 0.5f);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (start + i * cell, inner.getY(), cell, inner.getHeight());
}

void QoAsyncSelector::buttonClicked (juce::Button*)
{
    // The radio group turns the old button off before the new one is lit, so only the
    // last report finds a lit button.
    for (int j = 0; j < buttons.size(); ++j)
        if (buttons[j]->getToggleState())
        {
            currentIndex = j;
            // The synchronous write reaches the slider's listeners now. The value listener then
            // queues the relighting update.
            valueSlider.setValue (j, juce::sendNotificationSync);
            return;
        }
}

void QoAsyncSelector::valueChanged (juce::Value&)
{
    // Cancelling first folds a burst of changes into one pending update.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QoAsyncSelector::handleAsyncUpdate()
{
    const int v = QoSelectorButtons::indexFromValue (valueSlider.getValue());
    // A value indexFromValue cannot read leaves the buttons and currentIndex as they are.
    if (v == -1)
        return;
    currentIndex = juce::jlimit (0, buttons.size() - 1, v);
    // Without lightsNearestButton, an index past the buttons matches no j, so every button turns
    // off even though currentIndex is clamped.
    const int lit = lightsNearestButton ? currentIndex : v;
    for (int j = 0; j < buttons.size(); ++j)
        buttons[j]->setToggleState (j == lit, juce::dontSendNotification);
    if (onIndexChanged)
        onIndexChanged();
}

void QoAsyncSelector::paint (juce::Graphics& g) { g.fillAll (fillColour); }
