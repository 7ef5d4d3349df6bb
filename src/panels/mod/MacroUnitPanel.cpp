/*
 * Builds a macro unit. A power switch, a bipolar switch and a drag handle sit along the top; below
 * them is either a knob or a button with two modulation slots, then a renameable name label, and
 * the selector that chooses between the knob and the button. The constructor only styles and wires
 * the widgets; prepareParams binds them to parameters under the unit's head, then applies the
 * bipolar, power and mode states once. After that, value listeners keep the knob's centre snap,
 * the other controls' enablement and the button's momentary flag in step with their switches, and
 * the selector's callback swaps which controls are visible.
 */
#include "panels/mod/MacroUnitPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

MacroUnitPanel::MacroUnitPanel()
    : dragHandle ({}, juce::Colour (0xffb0b0b0), juce::SharedResourcePointer<QoVantor_ColorTheme>()->unitBodyColor)
{
    const auto& theme = *colorTheme;

    addAndMakeVisible (border);
    border.setFill (juce::Colour (0xff7a7a7a));
    // The border is only drawn; clicks pass through it to the widgets.
    border.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (dragHandle);
    addAndMakeVisible (selector);
    // Wired here, but first called at the end of prepareParams, once the selector holds its bound
    // value.
    selector.onIndexChanged = [this] { knobBtnSelStateChanged(); };

    addAndMakeVisible (powerButton);
    powerButton.setLookAndFeel (&svgLook.get());
    powerButton.getProperties().set (QoPropKey::svgName, "power");
    powerButton.getProperties().set (QoPropKey::scale, 0.85);
    // Clicking toggles power; the listener added below reacts through valueChanged.
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Macro unit on/off");
    powerButton.setColour (juce::TextButton::buttonColourId, theme.unitBodyColor);
    powerButton.setColour (juce::TextButton::buttonOnColourId, theme.unitBodyColor);
    powerButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    powerButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (bipolarButton);
    bipolarButton.setLookAndFeel (&lfoButtonLook.get());
    bipolarButton.setButtonText ("Bi");
    bipolarButton.setClickingTogglesState (true);
    bipolarButton.setTooltip ("Bipolar switch, output signal becomes -1 ~ +1 range");
    QoLookProps::writeColour (bipolarButton, QoPropKey::outlineColor, theme.selectorOnColor.darker (0.6f));
    bipolarButton.setColour (juce::TextButton::buttonColourId, theme.selectorColor);
    bipolarButton.setColour (juce::TextButton::buttonOnColourId, theme.selectorOnColor);
    bipolarButton.setColour (juce::TextButton::textColourOffId, theme.selectorTextOffColor);
    bipolarButton.setColour (juce::TextButton::textColourOnId, theme.selectorTextOnColor);
    bipolarButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (knob);
    auto& slider = knob.knob;
    slider.setLookAndFeel (&knobLook.get());
    knob.setBgColor (theme.unitBodyColor);
    knob.setTextColor (theme.filterKnobTextColor);
    slider.setColour (juce::Slider::thumbColourId, theme.macroColor);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, theme.unitBodyColor.brighter (0.9f));
    for (auto& slot : knob.modKnobs)
        slot.setOutlineColor (theme.modSlotOutlineColor);
    // The mod slots take a quarter of the knob; knob.resized is called at once so the new ratio
    // and placement take effect before the panel's own layout.
    knob.modKnobRatio = 0.25f;
    knob.modKnobPlacement = 1;
    knob.resized();
    slider.getProperties().set (QoPropKey::fontSize, 1.7);
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    // Velocity drag uses the theme's offset; the final true lets a key press switch the drag mode.
    slider.setVelocityModeParameters (1.0, 1, theme.knobVelocityOffset, true);
    slider.setTooltip ("Sets the knob value");

    addAndMakeVisible (macroButton);
    macroButton.setLookAndFeel (&macroButtonLook.get());
    macroButton.getProperties().set (QoPropKey::fontSize, 0.9);
    QoLookProps::writeColour (macroButton, QoPropKey::bgColor, theme.unitBodyColor);
    macroButton.setColour (juce::TextButton::buttonColourId, theme.displayBgColor);
    macroButton.setColour (juce::TextButton::buttonOnColourId, theme.macroColor);
    macroButton.setColour (juce::TextButton::textColourOffId, theme.selectorTextOffColor);
    macroButton.setColour (juce::TextButton::textColourOnId, theme.selectorTextOnColor.darker (0.4f));
    macroButton.setTooltip ("Controls the button on/off. Right-click to change the button mode");

    for (size_t j = 0; j < buttonSlots.size(); ++j)
    {
        auto& slot = buttonSlots[j];
        addAndMakeVisible (slot);
        // Each slot's index, 0 or 1, matches its position in buttonSlots and the ids it gets in
        // prepareParams.
        slot.modKnobIndex = (int) j;
        slot.getDial().getProperties().set (QoPropKey::fontSize, 0.5);
        slot.setBgColor (theme.unitBodyColor);
        slot.setOutlineColor (theme.modSlotOutlineColor);
    }

    addAndMakeVisible (nameLabel);
    nameLabel.setLookAndFeel (&labelLook.get());
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setEditable (true, false, false);
    nameLabel.getProperties().set (QoPropKey::bgColor, "ffd5d5d5");
    nameLabel.getProperties().set (QoPropKey::fontSize, 0.9);
    nameLabel.getProperties().set (QoPropKey::fontFace, "Medium");
    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xffc5c5c5));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xff101010));
    nameLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));
    nameLabel.setTooltip ("Clicks to rename the knob name label");
    nameLabel.setText ("Macro", juce::dontSendNotification);
    // Each editor is created when it is shown, so the name length limit is applied there every
    // time.
    nameLabel.onEditorShow = [this]
    {
        if (auto* editor = nameLabel.getCurrentTextEditor())
            editor->setInputRestrictions (maxNameLength);
    };

    // modeHolder is never added to the panel; it only holds the button-mode parameter, so its
    // toggle value can be listened to and shared with macroButton.
    modeHolder.setClickingTogglesState (true);
    modeHolder.getToggleStateValue().addListener (this);
}

MacroUnitPanel::~MacroUnitPanel()
{
    // Each widget given a look drops it before the shared look members are released.
    powerButton.setLookAndFeel (nullptr);
    bipolarButton.setLookAndFeel (nullptr);
    knob.knob.setLookAndFeel (nullptr);
    macroButton.setLookAndFeel (nullptr);
    nameLabel.setLookAndFeel (nullptr);
}

void MacroUnitPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head,
                                    juce::String name, int number)
{
    dragHandle.sourceName = name;

    // Ids are the head plus a suffix: c0 for power, d0 for bipolar, g0 for the name.
    juce::Identifier powerId (head + "c0"), bipolarId (head + "d0"), nameId (head + "g0");
    attacher.attachToButton (unitTree, powerId, true, powerButton, true);
    attacher.attachToButton (unitTree, bipolarId, false, bipolarButton, true);
    attacher.attachToLabel (unitTree, nameId, "Macro", nameLabel);
    // Knob and button show the one-based number: number 0 shows 1.
    knob.knob.setName (juce::String (number + 1));

    // The macro's value lives in the unit tree, where the engine reads it. A missing
    // value binds at 0, the value the engine holds for it, so opening the editor
    // changes nothing.
    knob.prepareParams (unitTree, attacher, head + "e", 0.0f, { 0.0, 1.0, 0.0, 1.0 }, {});
    juce::Identifier buttonId (head + "f0");
    // A momentary button is played, not edited: its presses stay out of the undo history.
    attacher.attachToButton (unitTree, buttonId, false, macroButton, false);
    macroButton.setButtonText (juce::String (number + 1));
    // Slot j binds two ids: slot 0 gets f1 and f2, slot 1 gets f3 and f4, next to the button's f0.
    for (size_t j = 0; j < buttonSlots.size(); ++j)
        buttonSlots[j].setAttachment (unitTree, attacher, head + "f" + juce::String (2 * j + 1),
                                      head + "f" + juce::String (2 * j + 2));

    juce::Identifier modeId (head + "i0");
    attacher.attachToButton (unitTree, modeId, true, modeHolder, true);
    // momentary is copied now and then kept in step by valueChanged; modeValue shares the holder's
    // value, so a change made through it reaches the holder and this panel's listener.
    macroButton.momentary = modeHolder.getToggleState();
    macroButton.modeValue.referTo (modeHolder.getToggleStateValue());

    selector.prepareParams (unitTree, attacher, head + "h0");

    // Applied once after every binding, so the controls match the bound values: bipolar snap, then
    // power enablement, then the knob or button view.
    applyBipolarState();
    applyPowerState();
    knobBtnSelStateChanged();
}

void MacroUnitPanel::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (bipolarButton.getToggleStateValue()))
        applyBipolarState();
    else if (value.refersToSameSourceAs (powerButton.getToggleStateValue()))
        applyPowerState();
    else if (value.refersToSameSourceAs (modeHolder.getToggleStateValue()))
        // Undo, redo or a load may change the mode under the button.
        macroButton.momentary = modeHolder.getToggleState();
}

void MacroUnitPanel::applyBipolarState()
{
    auto& slider = knob.knob;
    const bool bipolar = bipolarButton.getToggleState();
    // The isCenter property carries the same bipolar choice to the knob's look.
    slider.getProperties().set (QoPropKey::isCenter, bipolar ? 1 : 0);
    // A bipolar macro's centre is its value 0 (output 0 of -1 .. +1), so small values snap to it.
    slider.snapToCentre = bipolar;
    slider.centreValue = 0.0;
    slider.snapRangeLow = bipolar ? -0.01 : 0.0;
    slider.snapRangeHigh = bipolar ? 0.01 : 0.0;
    slider.repaint();
}

void MacroUnitPanel::applyPowerState()
{
    const bool on = powerButton.getToggleState();
    // Every control except the power button follows power, so a unit that is off can still be
    // switched back on.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &bipolarButton, &dragHandle, &knob, &macroButton,
                                                                        &nameLabel, &selector })
        c->setEnabled (on);
}

void MacroUnitPanel::enablementChanged()
{
    // Re-applies the power switch to the children whenever the panel's enablement changes.
    applyPowerState();
}

void MacroUnitPanel::knobBtnSelStateChanged()
{
    // Index 0 is the knob choice; any other index shows the button and its slots.
    const bool knobMode = selector.getCurrentIndex() == 0;
    knob.setVisible (knobMode);
    macroButton.setVisible (! knobMode);
    for (auto& slot : buttonSlots)
        slot.setVisible (! knobMode);
}

void MacroUnitPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    juce::Path outline;
    outline.addRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (w - 2, 0), (float) juce::jmax (h - 2, 0), 2.0f);
    juce::Path stroke;
    juce::PathStrokeType (1.0f).createStrokedPath (stroke, outline);
    border.setPath (stroke);

    // Margins are 4% of each side, held to 1..8 px: a width of 150 gives 6.
    const int mx = juce::jlimit (1, 8, (int) (0.04f * (float) w));
    const int my = juce::jlimit (1, 8, (int) (0.04f * (float) h));
    const int left = 1 + mx, top = 1 + my;
    const int c = juce::jmax (w - 2 - 2 * mx, 0), d = juce::jmax (h - 2 - 2 * my, 0);

    // Each piece taken from the remaining height is limited to it.
    int remaining = d;
    // Each take is clamped to what is left, so a panel that is too small gives later pieces zero
    // height, never negative.
    auto take = [&remaining] (int length)
    {
        length = juce::jlimit (0, remaining, length);
        remaining -= length;
        return length;
    };

    const int t = take ((int) (0.15f * (float) d));
    // The three top buttons are 28% of c wide with 7% gaps and are centred: c = 100 gives bw 28,
    // gw 7 and x0 = left + 1.
    const int bw = (int) (0.28f * (float) c), gw = (int) (0.07f * (float) c);
    const int x0 = left + (int) ((float) (c - 3 * bw - 2 * gw) * 0.5f);
    powerButton.setBounds (x0, top, bw, t);
    bipolarButton.setBounds (x0 + bw + gw, top, bw, t);
    dragHandle.setBounds (x0 + 2 * (bw + gw), top, bw, t);

    int y = top + t + take ((int) (0.62f * (float) t));
    // The knob area is 53% of what is left after the top row and its gap.
    const int k = take ((int) (0.53f * (float) remaining));
    const int inset = (int) (0.035f * (float) c);
    knob.setBounds (left + inset, y + inset, juce::jmax (c - 2 * inset, 0), juce::jmax (k - 2 * inset, 0));

    // The slot column is 31% of c; the macro button takes the width to its left minus a 1..10 px
    // pad, so button and slots never overlap.
    const int s = juce::jmin ((int) (0.31f * (float) c), c);
    const int p = juce::jlimit (1, 10, (int) (0.06f * (float) (c - s)));
    macroButton.setBounds (left, y, juce::jmax (c - s - p, 0), k);
    const int v = (int) (0.05f * (float) k);
    const int q = juce::jlimit (1, 8, (int) (0.09f * (float) k));
    // The slots share the knob area's height less 5% margins above and below.
    const int slotsHeight = juce::jmax (k - 2 * v, 0);
    const int firstHeight = (int) (0.5f * (float) slotsHeight);
    buttonSlots[0].setBounds (left + c - s, y + v, juce::jmax (s - q, 0), firstHeight);
    // The second slot takes the remainder, so an odd height loses no pixel.
    buttonSlots[1].setBounds (left + c - s, y + v + firstHeight, juce::jmax (s - q, 0), slotsHeight - firstHeight);
    y += k;

    y += take ((int) (0.4f * (float) t));
    const int labelInset = (int) (0.05f * (float) c);
    const int lh = take ((int) (0.39f * (float) remaining));
    nameLabel.setBounds (left + labelInset, y, juce::jmax (c - 2 * labelInset, 0), lh);
    y += lh;

    y += take ((int) (0.45f * (float) t));
    // The selector gets whatever height is left: with d = 200, t is 30, the gap 18, the knob 80,
    // the gap 12, the label 23 and the gap 13, leaving 24.
    selector.setBounds (left, y, c, remaining);
}

void MacroUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}
