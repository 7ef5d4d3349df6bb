/*
 * Builds a rotary knob with one to three modulation slots, binds the knob to id + "0" and each
 * slot j to id + (2j + 1) and id + (2j + 2), and lays them out in a small or big layout chosen by
 * bigSlotLayout. Values come in by flat index through setKnobVal or setValues. Per-slot modulation
 * depth and track colour are stored as properties on the knob.
 */
#include "widgets/controls/QoModulatableKnob.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/controls/SliderGesture.h"

namespace
{
constexpr float oneThird = 0.333333f;
} // namespace

// The slot count is clamped to 1 to 3.
QoModulatableKnob::QoModulatableKnob (int numSlots) : numModKnobs (juce::jlimit (1, 3, numSlots))
{
    addAndMakeVisible (knob);
    knob.setName ("----");
    knob.setTooltip ("Nothing");
    knob.setLookAndFeel (&baseLook.get());
    knob.getProperties().set ("popupfontsize", 0.3);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The angles are 1.25π and 2.75π radians, a 270° sweep with the gap at the bottom; the knob
    // stops at its ends.
    knob.setRotaryParameters (3.92699f, 8.63938f, true);
    knob.setRange (0.0, 1.0, 0.0);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));
    // The zero-alpha outline and track colours are fully transparent.
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x0000a1e9));
    knob.setColour (juce::Slider::trackColourId, juce::Colour (0x00e4007f));
    knob.setVelocityModeParameters (
        1.0, 1, velocityOffset, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    // Velocity mode stays off unless Ctrl or Alt is held.
    knob.setVelocityBasedMode (false);

    for (int j = 0; j < numModKnobs; ++j)
    {
        addAndMakeVisible (modKnobs[(size_t) j]);
        modKnobs[(size_t) j].modKnobIndex = j;
    }
}

QoModulatableKnob::~QoModulatableKnob()
{
    // The look is cleared and the attachment released in the destructor body, before any member is
    // destroyed.
    knob.setLookAndFeel (nullptr);
    knobAttachment.reset();
}

void QoModulatableKnob::prepareParams (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree,
                                       QoParamAttacher& attacher, juce::String id)
{
    // The new attachment is built before it replaces the old one, which is released when
    // knobAttachment is overwritten.
    auto attachment = std::make_unique<QoSliderParamAttachment> (state, id + "0", knob);
    knobAttachment = std::move (attachment);
    bindSlots (tree, attacher, id);
}

void QoModulatableKnob::setAttachments (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree,
                                        QoParamAttacher& attacher, juce::String id)
{
    // paramId is recorded before the attachment is made.
    knob.paramId = id + "0";
    prepareParams (state, tree, attacher, id);
}

void QoModulatableKnob::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id,
                                       float defaultValue, juce::NormalisableRange<double> range, juce::String modHead)
{
    juce::Identifier valueId (id + "0");
    attacher.attachToSlider (tree, valueId, defaultValue, range, knob);
    // Example: id "f1" with an empty modHead binds the knob to "f10" and the slots to "f11" to
    // "f14".
    bindSlots (tree, attacher, modHead.isNotEmpty() ? modHead : id);
}

void QoModulatableKnob::bindSlots (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& head)
{
    for (int j = 0; j < numModKnobs; ++j)
        modKnobs[(size_t) j].setAttachment (tree, attacher, head + juce::String (2 * j + 1),
                                            head + juce::String (2 * j + 2));
}

void QoModulatableKnob::setMainValue (double value) { setValueAsGesture (knob, value); }

void QoModulatableKnob::initKnobUnit (float value)
{
    setMainValue (value);
    for (int j = 0; j < numModKnobs; ++j)
        modKnobs[(size_t) j].reset();
}

// Index 0 is the knob. Indices 1 and 2 go to slot 0, 3 and 4 to slot 1, and so on: odd indices
// call setValue, even ones setSrcVal. A negative index, or one past the last slot, is ignored.
void QoModulatableKnob::setKnobVal (int index, float value)
{
    if (index == 0)
    {
        setMainValue (value);
        return;
    }
    const int slot = (index - 1) / 2;
    if (index < 0 || slot >= numModKnobs)
        return;
    auto& modKnob = modKnobs[(size_t) slot];
    if (index % 2 == 1)
        modKnob.setValue (value);
    else
        modKnob.setSrcVal (value);
}

void QoModulatableKnob::setValues (std::array<double, 5>& values)
{
    setMainValue (values[0]);
    // Slot j takes its source from values[2j + 1] and its amount from values[2j + 2].
    for (int j = 0; j < activeSlots (2); ++j)
    {
        modKnobs[(size_t) j].setSrcVal (values[(size_t) (2 * j + 1)]);
        modKnobs[(size_t) j].setValue ((float) values[(size_t) (2 * j + 2)]);
    }
}

void QoModulatableKnob::getModKnobState (std::array<double, 4>& state)
{
    for (int j = 0; j < activeSlots (2); ++j)
    {
        // The state holds a source and depth pair per slot, in slot order.
        state[(size_t) (2 * j)] = modKnobs[(size_t) j].getModSrcVal();
        state[(size_t) (2 * j + 1)] = modKnobs[(size_t) j].getModDepVal();
    }
}

void QoModulatableKnob::setModValProp (int slot, double amount)
{
    if (slot < 0 || slot >= numModKnobs)
        return;
    // The depth is reshaped by scurve before it is stored; property numbers start at 1.
    knob.getProperties().set (QoPropKey::modDepth (slot + 1), (double) scurve->calcModDep ((float) amount));
    knob.repaint();
}

void QoModulatableKnob::setModTrackColor (int slot, juce::Colour colour, int polarity)
{
    if (slot < 0 || slot >= numModKnobs)
        return;
    QoLookProps::writeColour (knob, QoPropKey::modTrackColor (slot + 1), colour);
    knob.getProperties().set (QoPropKey::modPolarity (slot + 1), polarity);
}

void QoModulatableKnob::makeNumbox()
{
    knob.setLookAndFeel (&numboxLook.get());
}

void QoModulatableKnob::setTextColor (juce::Colour c)
{
    knob.setColour (juce::Slider::textBoxTextColourId, c);
}

void QoModulatableKnob::setBgColor (juce::Colour c)
{
    bgColor = c;
    knob.setColour (juce::Slider::backgroundColourId, c);
    for (int j = 0; j < numModKnobs; ++j)
        modKnobs[(size_t) j].setBgColor (c);
    repaint();
}

void QoModulatableKnob::setTrkBgColor (juce::Colour c)
{
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, c);
}

void QoModulatableKnob::setPopupDispState (bool on)
{
    // The popup is enabled only when an editor host is found among the parents, and it hides 2000
    // ms after use.
    if (auto* editor = dynamic_cast<juce::Component*> (QoEditorHost::findFor (*this)))
        knob.setPopupDisplayEnabled (on, on, editor, 2000);
}

void QoModulatableKnob::enablementChanged()
{
    for (int j = 0; j < numModKnobs; ++j)
        modKnobs[(size_t) j].setEnabled (isEnabled());
    // A disabled knob also stops taking clicks, so it cannot be dragged.
    knob.setInterceptsMouseClicks (isEnabled(), isEnabled());
}

void QoModulatableKnob::paint (juce::Graphics& g)
{
    g.fillAll (bgColor);
}

void QoModulatableKnob::resized()
{
    if (bigSlotLayout)
        layoutBigSlots();
    else
        layoutSmallSlots();
}

void QoModulatableKnob::layoutSmallSlots()
{
    // The small layout works inside a one-pixel border.
    const int w = juce::jmax (getWidth() - 2, 0);
    const int h = juce::jmax (getHeight() - 2, 0);
    auto& slot1 = modKnobs[0];
    auto& slot2 = modKnobs[1];

    if (modKnobPlacement == 0)
    {
        // Slots below the knob: the slot size is a share of the height, capped at the height. The
        // knob keeps the rest minus one pixel. A third of the width left after two slots is the
        // gap, and the remainder is split into equal margins.
        const int s = juce::jmin (truncMul (h, modKnobRatio), h);
        knob.setBounds (1, 1, w, juce::jmax (h - s - 1, 0));
        const int g = truncMul (w - 2 * s, oneThird);
        const int m = (w - 2 * s - g) / 2;
        slot1.setBounds (1 + m, 1 + h - s, s, s);
        // The second slot is placed only when the knob has two slots.
        if (numModKnobs == 2)
            slot2.setBounds (1 + m + s + g, 1 + h - s, s, s);
    }
    else
    {
        const int s = juce::jmin (truncMul (w, modKnobRatio), w);
        knob.setBounds (1, 1, juce::jmax (w - s - 1, 0), h);
        const int g = truncMul (h - 2 * s, oneThird);
        const int m = (h - 2 * s - g) / 2;
        slot1.setBounds (1 + w - s, 1 + m, s, s);
        if (numModKnobs == 2)
            slot2.setBounds (1 + w - s, 1 + m + s + g, s, s);
    }
}

void QoModulatableKnob::layoutBigSlots()
{
    const int w = getWidth();
    const int h = getHeight();
    auto& slot1 = modKnobs[0];
    auto& slot2 = modKnobs[1];

    if (numModKnobs == 1)
    {
        // A single slot is about 1.08 times the height, capped at the width. The knob takes at
        // most 95 % of what is left.
        const int s = juce::jmin (truncMul (h, 1.08f), w);
        knob.setBounds (0, 0, juce::jmin (truncMul (w - s, 0.95f), w - s), h);
        slot1.setBounds (w - s, 0, s, h);
    }
    else if (numModKnobs == 2 && modKnobPlacement == 0)
    {
        const int s = juce::jmin (truncMul (h, 0.42f), h);
        knob.setBounds (0, 0, w, juce::jmin (truncMul (h - s, 0.92f), h - s));
        const int g = truncMul (w - 2 * s, oneThird);
        const int m = (w - 2 * s - g) / 2;
        slot1.setBounds (m, h - s, s, s);
        slot2.setBounds (m + s + g, h - s, s, s);
    }
    else if (numModKnobs == 2)
    {
        // The slot column is 2h times the ratio, capped at the width. Its slots are h tall when h
        // is under half the column, otherwise 48 % of the column, and they sit side by side,
        // centred vertically.
        const int c = juce::jmin (truncMul (2 * h, modKnobRatio), w);
        knob.setBounds (0, 0, juce::jmin (truncMul (w - c, 0.97f), w - c), h);
        const int d = h < truncMul (c, 0.5f) ? h : truncMul (c, 0.48f);
        const int g = truncMul (c - 2 * d, oneThird);
        const int m = (c - 2 * d - g) / 2;
        const int y = h / 2 - d / 2;
        slot1.setBounds (w - c + m, y, d, d);
        slot2.setBounds (w - c + m + d + g, y, d, d);
    }
}
