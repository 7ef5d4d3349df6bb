/*
 * Implements the shared time-effect panel on top of the table builder. It styles the trigger, sync
 * and clock type, and hands the free and division knobs to a TempoSyncSwitch. It also watches the
 * unit's lane property, so that a control-sequencer takeover swaps the trigger and its slots for a
 * drawn text. Lane changes, power and enablement all end in ctrlSqTargetIsChanged. The layout
 * helpers fill the trigger band, the shared boxes path and the text path; derived panels then
 * finish the body.
 */
#include "panels/fx/FX_TimeFxPanel.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "foundation/lookandfeel/QoTypefaces.h"

#include <cmath>

namespace
{
constexpr auto takeoverText = "Under the \ncontrol of \nCTRL SEQ";
} // namespace

juce::String FX_TimeFxPanel::fastTimeText (double v, double scale)
{
    constexpr double ln20 = 2.995732273553991;
    const auto t = std::floor ((juce::dsp::FastMathApproximations::exp (ln20 * v) - 1.0) * scale + 5.0);
    return juce::String (t) + " ms";
}

// syncSwitch is built after the base constructor has made the table's controls, so "c0", "d0" and
// their slider exist; it gets the "d0" row's division text.
FX_TimeFxPanel::FX_TimeFxPanel (FxId id, FxDataHandler& data, const FxPanelDescription& panel, Trigger trigger)
    : FX_TablePanel (id, data, panel),
      syncSwitch ({ getSync(), *getControl ("c0"), *getControl ("d0"), *getValueSlider ("d0"), getClockTypeButton() }, panel.controls.find ("d0")->text)
{
    const auto& t = *colorTheme;
    boxPath.setFill (t.displayBgColor);
    ctrlSeqTextPath.setFill (t.timeFxAccentColor.brighter (0.3f));
    // The text path goes to the back first and the box path after it, leaving the box fill behind
    // the text; neither takes mouse clicks, so presses reach the panel.
    for (auto* path : { &ctrlSeqTextPath, &boxPath })
    {
        addAndMakeVisible (*path);
        path->setInterceptsMouseClicks (false, false);
        path->toBack();
    }
    // It stays hidden until ctrlSqTargetIsChanged decides from the lane.
    ctrlSeqTextPath.setVisible (false);

    getClockTypeButton().setBgColor (t.displayBgColor);

    if (auto* slots = getSlots ("e0"))
    {
        slots->setThumbAndBgColor (t.displayBgColor.brighter (0.2f), t.displayBgColor);
        slots->setFontFactor (0.72f);
    }

    // The trigger goes through the sync styling too. Its icon and look are then overwritten below,
    // while it keeps the shared outline and selector colours.
    for (auto* button : { &getSync(), &getTrigger() })
    {
        button->setLookAndFeel (syncLook);
        button->getProperties().set (QoPropKey::svgName, "sync");
        QoLookProps::writeColour (*button, QoPropKey::outlineColor, t.labelTextColor.darker (0.5f));
        QoSelectorButtons::setColours (*button, t.selectorOnColor, t.displayBgColor, t.selectorTextOffColor.darker (0.2f), t.selectorTextOnColor);
    }
    auto& triggerButton = getTrigger();
    triggerButton.getProperties().set (QoPropKey::svgName, trigger.icon);
    triggerButton.setLookAndFeel (triggerLook);
    triggerButton.setColour (juce::TextButton::textColourOffId, t.displayBgColor.brighter (0.3f));
    triggerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffd83473));
    triggerButton.setTooltip (trigger.tooltip);
}

FX_TimeFxPanel::~FX_TimeFxPanel()
{
    // The looks are members of this class, but the buttons belong to the base's table and outlive
    // them, so both buttons drop their looks here.
    lane.removeListener (this);
    getSync().setLookAndFeel (nullptr);
    getTrigger().setLookAndFeel (nullptr);
}

// Precondition: the table has toggle rows "e0" and "f0" and a clock type "g0"; none of these
// lookups is null-checked.
juce::TextButton& FX_TimeFxPanel::getTrigger() const { return *find ("e0")->toggle; }

juce::TextButton& FX_TimeFxPanel::getSync() const { return *find ("f0")->toggle; }

ClockTypeButton2& FX_TimeFxPanel::getClockTypeButton() const { return *getClockType ("g0"); }

void FX_TimeFxPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    FX_TablePanel::prepareParams (rackTree, attacher);
    // After the base has bound the controls, lane follows the unit's "0" property so that undo and
    // loads reach the panel. The last call sets the first state.
    lane.referTo (unitTree.getPropertyAsValue (paramId ("0"), nullptr));
    lane.addListener (this);
    syncSwitch.attach();
    ctrlSqTargetIsChanged();
}

void FX_TimeFxPanel::valueChanged (juce::Value& value)
{
    // Only lane is handled here; any other value goes on to the base.
    if (value.refersToSameSourceAs (lane))
        ctrlSqTargetIsChanged();
    else
        FX_TablePanel::valueChanged (value);
}

void FX_TimeFxPanel::ctrlSqTargetIsChanged()
{
    // A lane below 1 counts as none. The text shows only when a lane drives the unit, the power is
    // on and the panel is enabled.
    const auto free = ! isDrivenByLane();
    getTrigger().setVisible (free);
    getSlots ("e0")->setVisible (free);
    ctrlSeqTextPath.setVisible (! free && isUnitOn() && isEnabled());
}

void FX_TimeFxPanel::powerChanged (bool) { ctrlSqTargetIsChanged(); }

void FX_TimeFxPanel::enablementChanged() { ctrlSqTargetIsChanged(); }

void FX_TimeFxPanel::handleCommandMessage (int commandId)
{
    // The sync switch consumes its own commands; the rest go to the base.
    if (! syncSwitch.handleCommand (commandId))
        FX_TablePanel::handleCommandMessage (commandId);
}

FX_TimeFxPanel::LowerBands FX_TimeFxPanel::layOutTriggerBand (juce::Rectangle<int> inner, float slotShare, juce::Path& boxes)
{
    const auto w = inner.getWidth();
    const auto T = truncPart (inner.getHeight(), 0.41f);
    const auto t = T - truncGap (T, 0.07f);
    // R is the slot box's width, slotShare of w; the trigger box keeps w - R.
    const auto R = truncPart (w, slotShare);

    const juce::Rectangle<int> left (inner.getX(), inner.getY(), w - R, t);
    // A 1 px seam splits the two boxes. It drops to 0 when R is 0, so the right box's width stays
    // 0 instead of -1.
    const auto seam = juce::jmin (1, R);
    const juce::Rectangle<int> right (left.getRight() + seam, inner.getY(), R - seam, t);

    getTrigger().setBounds (left.reduced (truncMul (left.getWidth(), 0.1f), truncMul (t, 0.15f)));
    getSlots ("e0")->setBounds (right.reduced (juce::jmax (1, truncMul (right.getWidth(), 0.1f)), juce::jmax (1, truncMul (t, 0.08f))));

    // The left box rounds only its left corners and the right box only its right ones, so the pair
    // reads as one rounded shape split at the seam.
    boxes.addRoundedRectangle ((float) left.getX(), (float) left.getY(), (float) left.getWidth(), (float) left.getHeight(), 4.0f, 4.0f, true, false, true,
                               false);
    boxes.addRoundedRectangle ((float) right.getX(), (float) right.getY(), (float) right.getWidth(), (float) right.getHeight(), 4.0f, 4.0f, false, true, false,
                               true);

    const auto font = juce::Font (getTypefaceForName ("Medium")).withHeight ((float) t * 0.225f).boldened();
    juce::GlyphArrangement glyphs;
    // The takeover text is fitted into the trigger's own box at 0.225 of its height, so it appears
    // where the hidden trigger was.
    glyphs.addFittedText (font, takeoverText, (float) left.getX(), (float) left.getY(), (float) left.getWidth(), (float) left.getHeight(),
                          juce::Justification::centred, 1, 0.8f);
    juce::Path text;
    glyphs.createPath (text);
    ctrlSeqTextPath.setPath (text);

    // The middle band's height follows the trigger band's, not the body's.
    auto rest = inner.withTrimmedTop (T);
    // The middle band and the gap below it are both clamped to what the body has left, so on a
    // short body knobRow can come out empty.
    const auto M = juce::jmin (rest.getHeight(), truncMul (t, 0.43f));
    const auto middle = rest.removeFromTop (M);
    rest.removeFromTop (juce::jmin (rest.getHeight(), truncMul (M, 0.25f)));
    return { middle, rest };
}

void FX_TimeFxPanel::layOutSyncRow (juce::Rectangle<int> box, float clockShare)
{
    // The box is inset by 5% of its width and 18% of its height (at least 1 px). Sync takes the
    // left 0.3 of the width, the clock type takes clockShare of what remains at the right, and the
    // space between stays empty.
    auto area = box.reduced (truncMul (box.getWidth(), 0.05f), juce::jmax (1, truncMul (box.getHeight(), 0.18f)));
    const auto aw = area.getWidth();
    getSync().setBounds (area.removeFromLeft (truncPart (aw, 0.3f)));
    getClockTypeButton().setBounds (area.removeFromRight (truncPart (area.getWidth(), clockShare)));
}
