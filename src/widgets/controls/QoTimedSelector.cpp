/*
 * Builds a strip of radio buttons over a hidden value slider and keeps the two in step both ways.
 * A click goes through buttonClicked, which writes the index into the slider inside a drag
 * notification and then runs the hooks. A change of the slider's value reaches valueChanged, which
 * restarts timer 0, and timerCallback then lights the matching button without notification.
 * Mirroring begins only after prepareParams or setAttachment has run listenAndLight.
 */
#include "widgets/controls/QoTimedSelector.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

namespace
{
constexpr int mirrorTimer = 0;
} // namespace

// A negative topValue makes the bound range end at the last button, so four choices give 0..3.
QoTimedSelector::QoTimedSelector (const Choice* choices, int numChoices, bool isVertical, float row, float column, int topValue, ButtonFactory makeButton)
    : vertical (isVertical), cellRow (row), cellColumn (column), valueMax (topValue < 0 ? numChoices - 1 : topValue)
{
    valueSlider.setName ("ClockType");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    for (int i = 0; i < numChoices; ++i)
    {
        auto* b = buttons.add (makeButton != nullptr ? makeButton (i) : std::make_unique<juce::TextButton>());
        addAndMakeVisible (b);
        QoSelectorButtons::prepare (*b, i, choices[i]);
        // The pointer stays valid for the selector's life because the OwnedArray owns the button.
        b->onClick = [this, b] { buttonClicked (*b); };

        const bool first = i == 0, last = i == numChoices - 1;
        const int before = vertical ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft;
        const int after = vertical ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight;
        // In a row of three, the first is joined on its right, the middle on both sides, the last
        // on its left.
        b->setConnectedEdges ((first ? 0 : before) | (last ? 0 : after));
    }
}

QoTimedSelector::~QoTimedSelector()
{
    // The mirror is stopped and the host attachment dropped while the value slider still exists,
    // as the attachment requires.
    stopTimer (mirrorTimer);
    attachment.reset();
}

void QoTimedSelector::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id, float defaultValue)
{
    juce::Identifier property (id);
    attacher.attachToSlider (tree, property, defaultValue, { 0.0, (double) valueMax, 1.0, 1.0 }, valueSlider);
    listenAndLight();
}

void QoTimedSelector::setAttachment (juce::AudioProcessorValueTreeState& state, juce::String parameterId)
{
    auto next = std::make_unique<QoSliderParamAttachment> (state, parameterId, valueSlider);
    attachment = std::move (next);
    listenAndLight();
}

void QoTimedSelector::listenAndLight()
{
    // Stored values may lie outside the buttons; only a clamped index lights one.
    const int v = QoSelectorButtons::indexFromValue (valueSlider.getValue());
    currentIndex = juce::jlimit (0, buttons.size() - 1, v);
    buttons[currentIndex]->setToggleState (true, juce::dontSendNotification);
    // Listening starts only after the initial light, so the binding's own first value is not
    // mirrored.
    valueSlider.getValueObject().addListener (this);
}

void QoTimedSelector::setValue (float v)
{
    const int index = QoSelectorButtons::indexFromValue (v);
    // With four buttons, 2.9 lights button 2, 9 lights button 3, and NaN lights button 0.
    buttons[juce::jlimit (0, buttons.size() - 1, index)]->setToggleState (true, juce::sendNotification);
}

juce::Rectangle<int> QoTimedSelector::innerBounds() const { return { 1, 1, juce::jmax (getWidth() - 2, 0), juce::jmax (getHeight() - 2, 0) }; }

void QoTimedSelector::buttonClicked (juce::Button& b)
{
    if (! b.getToggleState())
        return; // the radio group turning a button off
    const int index = (int) b.getProperties().getWithDefault (QoPropKey::index, 0);
    // A second click on the lit button writes nothing and runs no hooks.
    if (index == currentIndex || index < 0)
        return;
    currentIndex = index;
    // An attachment frames this as a host gesture.
    const juce::Slider::ScopedDragNotification gesture (valueSlider);
    // The Value change this causes still schedules a mirror, which finds the index current and
    // only calls mirrored.
    valueSlider.setValue (index, juce::sendNotificationSync);
    indexClicked();
    if (onIndexChanged)
        onIndexChanged();
}

void QoTimedSelector::valueChanged (juce::Value&)
{
    // Restarted on each change, so a burst (a preset load, undo) is mirrored once.
    startTimer (mirrorTimer, mirrorDelayMs);
    boundValueChanged();
}

void QoTimedSelector::timerCallback (int timerId)
{
    if (timerId != mirrorTimer)
        return;
    stopTimer (mirrorTimer);
    const int v = QoSelectorButtons::indexFromValue (valueSlider.getValue());
    // Values below zero, including NaN, leave the lit button and currentIndex as they are.
    if (v != currentIndex && v >= 0)
    {
        currentIndex = v;
        buttons[juce::jmin (v, buttons.size() - 1)]->setToggleState (true, juce::dontSendNotification);
        if (onIndexChanged)
            onIndexChanged();
    }
    mirrored();
}

void QoTimedSelector::paint (juce::Graphics& g) { g.fillAll (fillColour); }

void QoTimedSelector::resized()
{
    const auto inner = innerBounds();
    const int n = buttons.size();
    const int length = vertical ? inner.getHeight() : inner.getWidth();
    // Horizontal example: width 200 gives an inner length of 198; cellRow 0.25 and four buttons
    // give cells of 49, start (198 - 196) / 2 = 1, and buttons at x 2, 51, 100 and 149.
    const int cell = (int) ((float) length * (vertical ? cellColumn : cellRow));
    const int start = (int) ((float) (length - n * cell) * 0.5f);
    for (int i = 0; i < n; ++i)
    {
        if (vertical)
            buttons[i]->setBounds (inner.getX(), inner.getY() + start + i * cell, inner.getWidth(), cell);
        else
            buttons[i]->setBounds (inner.getX() + start + i * cell, inner.getY(), cell, inner.getHeight());
    }
}
