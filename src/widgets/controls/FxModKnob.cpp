/*
 * A modulation slot under a modulatable knob. srcSlider holds the assigned source (0 for none,
 * otherwise the source index + 1) and popupSlider holds the amount from -1 to 1. Both attach to
 * the state in setAttachment; after that the slot binds three shared editor-host values, retried
 * from the build delay, the bind timer and enablement changes until it succeeds. Source changes
 * refresh the label, colours and polarity, and pass the colour and depth to the parent knob. The
 * host's values make slots on the indicated source blink and clear sources whose unit went
 * inactive.
 */
#include "widgets/controls/FxModKnob.h"

#include "data/ModId.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoDragDescription.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/controls/QoModulatableKnob.h"

namespace
{
// The first blink toggle comes 10 ms after the source is indicated, then every 350 ms.
constexpr int blinkStartMs = 10, blinkPeriodMs = 350;
constexpr int bindAfterAttachMs = 1000, bindAfterResizeMs = 2000, bindAfterBuildMs = 2000;
const juce::Colour dragOverColour { 0xff202020 };
} // namespace

void FxModKnob::PopupSlider::mouseDown (const juce::MouseEvent& e)
{
    // The right button opens the slot's assign menu and is not passed on, so it never changes the
    // amount.
    if (e.mods.isRightButtonDown())
    {
        if (auto* slot = findParentComponentOfClass<FxModKnob>())
            slot->openPopupMenu (e);
        return;
    }
    juce::Slider::mouseDown (e);
}

double FxModKnob::PopupSlider::snapValue (double value, juce::Slider::DragMode)
{
    return value > 0.495 && value < 0.505 ? 0.5 : value;
}

FxModKnob::FxModKnob()
{
    addAndMakeVisible (popupSlider);
    popupSlider.setName ("Mod");
    popupSlider.setTooltip ("Modulation of this parameter. Right click to assign "
                            "a modulation source. Left click to adjust amount.");
    popupSlider.setLookAndFeel (&modKnobLook.get());
    popupSlider.getProperties().set ("popupfontsize", 0.9);
    popupSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    popupSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    popupSlider.setRotaryParameters (3.29867f, 9.2677f, true);
    popupSlider.setRange (-1.0, 1.0, 0.0);
    popupSlider.setColour (juce::Slider::trackColourId, juce::Colours::skyblue);
    popupSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff999999));
    popupSlider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff303030));
    popupSlider.setTextValueSuffix ({});
    popupSlider.onValueChange = [this] { publishDepth(); };

    updateModTargetDisp();

    // The SafePointer keeps the delayed bind from touching a slot destroyed within the two
    // seconds, and binding happens only while the slot is showing.
    juce::Timer::callAfterDelay (bindAfterBuildMs,
                                 [safe = juce::Component::SafePointer<FxModKnob> (this)]
                                 {
                                     if (safe != nullptr && safe->isShowing() && safe->tryBindEditorValues())
                                         safe->updateModTargetDisp();
                                 });
}

FxModKnob::~FxModKnob()
{
    // Timers stop first; the look is reset before the member holding it is released.
    stopTimer (blinkTimer);
    stopTimer (bindTimer);
    popupSlider.setLookAndFeel (nullptr);
}

void FxModKnob::setAttachment (juce::ValueTree tree, QoParamAttacher& attacher, juce::String sourceId,
                               juce::String amountId)
{
    juce::Identifier src (sourceId), amount (amountId);
    undoSteps = attacher.undoSteps;
    // The source range is 0 .. modSrcRangeSize - 1 in whole steps, with 0 meaning no source.
    attacher.attachToSlider (tree, src, 0.0f, { 0.0, (double) (attacher.modSrcRangeSize - 1), 1.0, 1.0 }, srcSlider);
    attacher.attachToSlider (tree, amount, 0.0f, { -1.0, 1.0, 0.0, 1.0 }, popupSlider);
    srcSlider.getValueObject().addListener (this);
    updateModTargetDisp();
    startTimer (bindTimer, bindAfterAttachMs);
    publishDepth();
    // This is set last, and tryBindEditorValues does nothing before it, so binding relies on the
    // bind timer or a later enablement change.
    attached = true;
}

void FxModKnob::setListenerIfNotYet()
{
    tryBindEditorValues();
    updateModTargetDisp();
}

bool FxModKnob::tryBindEditorValues()
{
    // Binding happens once; later calls return false, so callers refresh only on the first
    // success.
    if (listenersSet || ! attached)
        return false;
    auto* host = QoEditorHost::findFor (*this);
    if (host == nullptr)
        return false;
    // referTo shares each host Value, so a change made anywhere in the editor reaches valueChanged
    // here.
    modPolValue.referTo (host->getPolarityChangedValue());
    indctSrcValue.referTo (host->getIndicatedSourceValue());
    modActiveValue.referTo (host->getActiveUnitsChangedValue());
    modPolValue.addListener (this);
    indctSrcValue.addListener (this);
    modActiveValue.addListener (this);
    listenersSet = true;
    return true;
}

juce::Colour FxModKnob::sourceColour (const QoVantor_ColorTheme& theme, int k)
{
    struct Kind
    {
        int lastSlotValue;
        juce::Colour QoVantor_ColorTheme::*colour;
    };
    static constexpr Kind kinds[] {
        { 8, &QoVantor_ColorTheme::lfoColor },      { 12, &QoVantor_ColorTheme::rndColor },
        { 16, &QoVantor_ColorTheme::envfColor },    { 24, &QoVantor_ColorTheme::xyColor },
        { 28, &QoVantor_ColorTheme::stepSeqColor }, { 32, &QoVantor_ColorTheme::shaperColor },
        { 40, &QoVantor_ColorTheme::twodLfoColor }, { 48, &QoVantor_ColorTheme::macroColor },
        { 52, &QoVantor_ColorTheme::gateSeqColor }, { 56, &QoVantor_ColorTheme::mathColor },
    };
    if (k < 1)
        return juce::Colours::transparentBlack;
    // kinds is ordered by lastSlotValue and the first bound at or above k wins: k = 10 passes 8
    // and stops at 12, the random colour. Any k above 56 gets no colour.
    for (const auto& kind : kinds)
    {
        if (k <= kind.lastSlotValue)
        {
            const auto c = theme.*(kind.colour);
            // The pads' colour is too light for the small label.
            return kind.colour == &QoVantor_ColorTheme::xyColor ? c.darker (0.1f) : c;
        }
    }
    return juce::Colours::transparentBlack;
}

void FxModKnob::updateModTargetDisp()
{
    // Values come from the state; only 0 .. 63 may index the label table.
    const int k = juce::jlimit (0, (int) sourceNames->shortLabels.size() - 1, sourceValue());
    popupSlider.getProperties().set (QoPropKey::modSrc,
                                     k < 1 ? juce::String ("-") : sourceNames->shortLabels[(size_t) k - 1]);
    popupSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    // Colour and polarity stay transparent and 0 unless k is a slot source from 1 to
    // ModIds::maxSlotSource; larger values still get a label.
    auto colour = juce::Colours::transparentBlack;
    int polarity = 0;
    // With no source, the slot turns transparent and its amount is forced to 0 inside a follow-up
    // scope of the undo steps.
    if (k == 0)
    {
        popupSlider.setColour (juce::Slider::trackColourId, colour);
        popupSlider.setColour (juce::Slider::textBoxTextColourId, colour);
        popupSlider.setColour (juce::Slider::textBoxBackgroundColourId, bgColor);
        popupSlider.setMouseCursor (juce::MouseCursor::NormalCursor);
        const QoUndoSteps::ScopedFollowUp followUp (undoSteps);
        popupSlider.setValue (0.0, juce::sendNotificationSync);
    }
    else if (k <= ModIds::maxSlotSource)
    {
        colour = sourceColour (colorTheme.getObject(), k);
        popupSlider.setColour (juce::Slider::trackColourId, colour);
        popupSlider.setColour (juce::Slider::textBoxTextColourId, colour.brighter (0.35f));
        popupSlider.setColour (juce::Slider::textBoxBackgroundColourId, dispBgColor);
        if (auto* host = QoEditorHost::findFor (*this))
        {
            // The host numbers sources from 0, hence k - 1; polarity 1 marks a bipolar source.
            polarity = host->isModSourceBipolar (k - 1) ? 1 : 0;
            popupSlider.getProperties().set (QoPropKey::polIndex, polarity);
        }
    }

    if (auto* knob = findParentComponentOfClass<QoModulatableKnob>())
    {
        // The parent knob draws the modulation track for this slot's index from this colour and
        // polarity.
        knob->setModTrackColor (modKnobIndex, colour, polarity);
        knob->repaint();
    }
    popupSlider.repaint();
}

void FxModKnob::publishDepth()
{
    // The parent knob receives the raw amount, -1 .. 1, for this slot's index.
    if (auto* knob = findParentComponentOfClass<QoModulatableKnob>())
        knob->setModValProp (modKnobIndex, popupSlider.getValue());
}

void FxModKnob::reset()
{
    popupSlider.setValue (0.0, juce::sendNotificationSync);
    srcSlider.setValue (0.0, juce::sendNotificationSync);
}

void FxModKnob::setValue (float amount)
{
    popupSlider.setValue (amount, juce::sendNotificationSync);
}

void FxModKnob::setSrcVal (double source)
{
    // The display is refreshed directly as well, so it also updates before the slot listens to
    // srcSlider.
    srcSlider.setValue (source, juce::sendNotificationSync);
    updateModTargetDisp();
}

void FxModKnob::setBgColor (juce::Colour c)
{
    bgColor = c;
    popupSlider.setColour (juce::Slider::backgroundColourId, c);
    popupSlider.repaint();
    repaint();
}

void FxModKnob::setOutlineColor (juce::Colour c)
{
    outlineColor = c;
    popupSlider.setColour (juce::Slider::rotarySliderOutlineColourId, c);
}

void FxModKnob::setDispBgColor (juce::Colour c)
{
    dispBgColor = c;
    popupSlider.setColour (juce::Slider::textBoxBackgroundColourId, c);
    popupSlider.repaint();
    repaint();
}

void FxModKnob::valueChanged (juce::Value& v)
{
    // A source change refreshes the display first, which may reset the amount, and then
    // republishes the depth.
    if (v.refersToSameSourceAs (srcSlider.getValueObject()))
    {
        updateModTargetDisp();
        publishDepth();
    }
    else if (v.refersToSameSourceAs (modPolValue))
    {
        updateModTargetDisp();
    }
    else if (v.refersToSameSourceAs (indctSrcValue))
    {
        if (isEnabled())
            applyBlinkRule();
    }
    else if (v.refersToSameSourceAs (modActiveValue))
    {
        const int k = sourceValue();
        auto* host = QoEditorHost::findFor (*this);
        // Only a slot whose assigned unit the host reports as inactive is cleared; the cleared
        // source then comes back through the source branch, which resets the amount.
        if (k >= 1 && k <= ModIds::maxSlotSource && host != nullptr && ! host->isModUnitActive (k - 1))
        {
            const QoUndoSteps::ScopedFollowUp followUp (undoSteps);
            srcSlider.setValue (0.0, juce::sendNotificationSync);
        }
    }
}

void FxModKnob::applyBlinkRule()
{
    const int k = sourceValue();
    if (k < 1)
    {
        stopTimer (blinkTimer);
        return;
    }
    // The indicated value is a zero-based source index while k is one above it: an indicated 3
    // makes slots holding 4 blink, and a negative value makes none blink.
    const int indicated = indctSrcValue.toString().getIntValue();
    if (indicated >= 0 && k == indicated + 1)
    {
        startTimer (blinkTimer, blinkStartMs);
        return;
    }
    stopTimer (blinkTimer);
    // Leaving the blink clears a lit indicator so the label does not stay highlighted.
    if (QoLookProps::readInt (popupSlider, QoPropKey::indicator, 1, 0, 1) == 1)
    {
        popupSlider.getProperties().set (QoPropKey::indicator, 0);
        popupSlider.repaint();
    }
}

void FxModKnob::timerCallback (int timerId)
{
    if (timerId == blinkTimer)
    {
        // Restarting with the period turns the 10 ms first tick into a 350 ms cadence; each tick
        // flips the indicator between 0 and 1.
        startTimer (blinkTimer, blinkPeriodMs);
        const int lit = QoLookProps::readInt (popupSlider, QoPropKey::indicator, 0, 0, 1);
        popupSlider.getProperties().set (QoPropKey::indicator, 1 - lit);
        popupSlider.repaint();
    }
    else if (timerId == bindTimer)
    {
        // The bind timer is one-shot: it is stopped before trying, so a failed bind waits for the
        // next resize or enablement change.
        stopTimer (bindTimer);
        if (tryBindEditorValues())
            updateModTargetDisp();
    }
}

void FxModKnob::openPopupMenu (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    auto* host = QoEditorHost::findFor (*this);
    // The host must also be a Component to parent the menu.
    auto* editor = dynamic_cast<juce::Component*> (host);
    if (editor == nullptr)
        return;

    const auto panel = host->getMainPanelBounds();
    auto menu = host->getModAssignMenu();
    menu.setLookAndFeel (&assignMenuLook.get());

    const auto mouse = juce::Desktop::getMousePosition();
    // Sizes follow the main panel: on a 1000 x 600 panel the menu is at least 110 wide with 19 px
    // items, anchored at a 1 x 1 area just above the pointer.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) panel.getWidth() * 0.11f))
                             .withStandardItemHeight ((int) ((float) panel.getHeight() * 0.033f))
                             .withMaximumNumColumns (8)
                             .withTargetComponent (&popupSlider)
                             .withTargetScreenArea ({ mouse.x, juce::jmax (mouse.y - 1, 0), 1, 1 })
                             .withParentComponent (editor);
    // The result arrives later, so the SafePointer drops it if the slot has gone.
    menu.showMenuAsync (options,
                        [safe = juce::Component::SafePointer<FxModKnob> (this)] (int result)
                        {
                            if (safe != nullptr)
                                safe->applyAssignMenuResult (result);
                        });
}

void FxModKnob::applyAssignMenuResult (int itemId)
{
    // Item ids are one above the source value: 0 means the menu was dismissed and changes nothing,
    // and 1 sets no source.
    if (itemId > 0)
        srcSlider.setValue (itemId - 1, juce::sendNotificationSync);
}

bool FxModKnob::acceptsDescription (const SourceDetails& details)
{
    // A drop counts only on an enabled slot, from the same editor, with a description that yields
    // a source index of 0 or more.
    return isEnabled() && QoDragDescription::isFromSameEditor (details, *this) &&
           QoDragDescription::sourceIndex (details.description.toString()) >= 0;
}

bool FxModKnob::isInterestedInDragSource (const SourceDetails& details)
{
    return acceptsDescription (details);
}

void FxModKnob::itemDragEnter (const SourceDetails& details)
{
    // Enter and exit darken and restore the background only for drags the slot accepts.
    if (acceptsDescription (details))
        popupSlider.setColour (juce::Slider::backgroundColourId, dragOverColour);
}

void FxModKnob::itemDragExit (const SourceDetails& details)
{
    if (acceptsDescription (details))
        popupSlider.setColour (juce::Slider::backgroundColourId, bgColor);
}

void FxModKnob::itemDropped (const SourceDetails& details)
{
    if (! acceptsDescription (details))
        return;
    const int modId = QoDragDescription::sourceIndex (details.description.toString());
    srcSlider.getValueObject().addListener (this);
    // The description's zero-based index is stored one up, so index 0 becomes source value 1.
    srcSlider.setValue (modId + 1, juce::sendNotificationSync);
    updateModTargetDisp();
    popupSlider.setColour (juce::Slider::backgroundColourId, bgColor);
}

void FxModKnob::paint (juce::Graphics& g)
{
    g.fillAll (bgColor);
}

void FxModKnob::resized()
{
    popupSlider.setBounds (getLocalBounds().reduced (1));
    // A resize stops the blink and, while the slot is showing, restarts the two-second bind
    // attempt.
    if (isTimerRunning (blinkTimer))
        stopTimer (blinkTimer);
    if (isShowing())
        startTimer (bindTimer, bindAfterResizeMs);
}

void FxModKnob::enablementChanged()
{
    // Before binding, an enablement change is another chance to bind; afterwards it only refreshes
    // the display.
    if (! listenersSet && attached)
    {
        if (tryBindEditorValues())
            updateModTargetDisp();
    }
    else
    {
        updateModTargetDisp();
    }
    // A disabled slot's amount slider ignores clicks on itself and on its children.
    popupSlider.setInterceptsMouseClicks (isEnabled(), isEnabled());
}
