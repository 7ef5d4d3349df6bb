/*
 * Handles the button's own mouse input. A left press sets or flips the toggle state, and a release
 * ends it in momentary mode. A right press opens a menu that switches between the two modes and
 * writes the choice into modeValue; the menu is shown asynchronously over the editor, and its
 * result comes back through applyModeMenuResult.
 */
#include "widgets/controls/MomentaryButton.h"

#include "widgets/controls/QoEditorHost.h"

MomentaryButton::MomentaryButton (int buttonIndex) : index (buttonIndex) {}

void MomentaryButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        openModeMenu();
        setState (juce::Button::buttonNormal);
        return;
    }
    const bool on = getToggleState();
    // In momentary mode a press always turns the button on; in toggle mode it flips the state,
    // e.g. pressing an on toggle button turns it off.
    setToggleState (momentary && ! on ? true : ! on, juce::sendNotification);
}

void MomentaryButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        setState (juce::Button::buttonNormal);
        return;
    }
    // A release turns a momentary button off, while a toggle button keeps its state and only drops
    // the pressed look.
    if (momentary && getToggleState())
        setToggleState (false, juce::sendNotification);
    setState (juce::Button::buttonNormal);
    repaint();
}

void MomentaryButton::openModeMenu()
{
    auto* editor = dynamic_cast<juce::Component*> (QoEditorHost::findFor (*this));
    // Without an editor the menu has no parent or size reference, so nothing is shown.
    if (! menuAllowed || editor == nullptr)
        return;

    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook.get());
    menu.addItem (1, "Momentary", true, momentary);
    menu.addItem (2, "Toggle", true, ! momentary);
    // Menu width and item height scale with the editor, e.g. a width of 1000 gives 75 and 26.
    const auto width = (float) editor->getWidth();
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withMinimumWidth ((int) (0.075f * width))
                            .withStandardItemHeight ((int) (0.026f * width))
                            .withTargetComponent (this)
                            .withParentComponent (editor),
                        [safe = juce::Component::SafePointer<MomentaryButton> (this)] (int result)
                        {
                            // The button may be deleted before the menu closes; the safe pointer
                            // then drops the result.
                            if (safe != nullptr)
                                safe->applyModeMenuResult (result);
                        });
}

void MomentaryButton::applyModeMenuResult (int itemId)
{
    if (itemId != 1 && itemId != 2)
        return;
    momentary = itemId == 1;
    // Switching to momentary releases a button latched on, since no press is holding it.
    if (momentary && getToggleState())
        setToggleState (false, juce::sendNotification);
    modeValue = momentary ? 1 : 0;
}
