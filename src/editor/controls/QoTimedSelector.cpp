/*
 * A general form of the clock-type strip: any number of radio buttons built from a Choice table,
 * over a hidden slider. The slider is bound either through QoParamAttacher to a value tree or
 * through an AudioProcessorValueTreeState attachment, and both paths end in listenAndLight, which
 * lights the stored index and starts listening. Value changes are mirrored onto the buttons after
 * 100 ms. Both clicks and mirrored changes call onIndexChanged.
 */
#include "editor/controls/QoTimedSelector.h"

#include "lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

namespace
{
constexpr int mirrorDelayMs = 100;
constexpr int radioGroup = 1000;
} // namespace

QoTimedSelector::QoTimedSelector (const Choice* choices, int numChoices, bool isVertical, float row, float column)
    : vertical (isVertical), cellRow (row), cellColumn (column)
{
    valueSlider.setName ("ClockType");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    for (int i = 0; i < numChoices; ++i)
    {
        // The OwnedArray owns each button, so the raw pointer captured by onClick stays valid for
        // this component's lifetime.
        auto* b = buttons.add (std::make_unique<juce::TextButton>());
        addAndMakeVisible (b);
        b->setRadioGroupId (radioGroup, juce::sendNotification);
        b->setClickingTogglesState (true);
        b->setButtonText (choices[i].text);
        b->setTooltip (choices[i].tooltip);
        b->getProperties().set (QoPropKey::index, i);
        b->onClick = [this, b] { buttonClicked (*b); };

        const bool first = i == 0, last = i == numChoices - 1;
        const int before = vertical ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft;
        const int after = vertical ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight;
        b->setConnectedEdges ((first ? 0 : before) | (last ? 0 : after));
    }
}

QoTimedSelector::~QoTimedSelector()
{
    stopTimer (0);
    // The destructor body runs before the members are destroyed, so the attachment is released
    // while its slider still exists.
    attachment.reset();
}

void QoTimedSelector::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id)
{
    juce::Identifier property (id);
    // The range covers one whole step per button: four choices give 0 to 3.
    attacher.attachToSlider (tree, property, 0.0f, { 0.0, (double) (buttons.size() - 1), 1.0, 1.0 }, valueSlider);
    listenAndLight();
}

void QoTimedSelector::setAttachment (juce::AudioProcessorValueTreeState& state, juce::String parameterId)
{
    auto next =
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, valueSlider);
    // Assigning a new attachment destroys any previous one.
    attachment = std::move (next);
    listenAndLight();
}

void QoTimedSelector::listenAndLight()
{
    // Stored values may lie outside the buttons; only a clamped index lights one.
    currentIndex = juce::jlimit (0, buttons.size() - 1, (int) valueSlider.getValue());
    buttons[currentIndex]->setToggleState (true, juce::dontSendNotification);
    valueSlider.getValueObject().addListener (this);
}

void QoTimedSelector::setValue (float v)
{
    buttons[juce::jlimit (0, buttons.size() - 1, (int) v)]->setToggleState (true, juce::sendNotification);
}

void QoTimedSelector::buttonClicked (juce::Button& b)
{
    if (! b.getToggleState())
        return; // the radio group turning a button off
    const int index = (int) b.getProperties().getWithDefault (QoPropKey::index, 0);
    if (index == currentIndex || index < 0)
        return;
    currentIndex = index;
    // An attachment frames this as a host gesture.
    const juce::Slider::ScopedDragNotification gesture (valueSlider);
    // The write is synchronous, so the attachment sees the change inside the gesture before the
    // scoped notification ends it.
    valueSlider.setValue (index, juce::sendNotificationSync);
    // The callback runs after the new value has been written.
    if (onIndexChanged)
        onIndexChanged();
}

void QoTimedSelector::valueChanged (juce::Value&)
{
    // Restarted on each change, so a burst (a preset load, undo) is mirrored once.
    startTimer (0, mirrorDelayMs);
}

void QoTimedSelector::timerCallback (int)
{
    stopTimer (0);
    const int v = (int) valueSlider.getValue();
    if (v == currentIndex || v < 0)
        return;
    currentIndex = v;
    // A value above the last index lights the last button, while currentIndex keeps the raw value.
    buttons[juce::jmin (v, buttons.size() - 1)]->setToggleState (true, juce::dontSendNotification);
    if (onIndexChanged)
        onIndexChanged();
}

void QoTimedSelector::paint (juce::Graphics& g)
{
    g.fillAll (fillColour);
}

void QoTimedSelector::resized()
{
    // The strip always keeps a 1-pixel inset on every side.
    const int x = 1, y = 1;
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int n = buttons.size();
    const int length = vertical ? h : w;
    // A horizontal strip sizes cells with cellRow and a vertical one with cellColumn. For example,
    // w 120, three buttons and a cellRow of 0.3 give cells 36 wide and a start offset of 6.
    const int cell = (int) ((float) length * (vertical ? cellColumn : cellRow));
    const int start = (int) ((float) (length - n * cell) * 0.5f);
    for (int i = 0; i < n; ++i)
    {
        if (vertical)
            buttons[i]->setBounds (x, y + start + i * cell, w, cell);
        else
            buttons[i]->setBounds (x + start + i * cell, y, cell, h);
    }
}
