/*
 * Lets snapshot buttons be dragged onto one another to copy a control-sequencer snapshot. A drag
 * started by a long left press tags the button with its one-based index and carries a faded
 * picture of it. The target reads that tag back and refuses drops from itself or from another
 * editor, then opens a call-out question. Only the question's OK answer reaches the processor,
 * which is looked up again at that moment through the owner button's editor host.
 */
#include "widgets/controls/SnapButtonBase.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "widgets/controls/QoEditorHost.h"

namespace
{
// A drag starts only after the press has lasted longer than this, so a short press stays an
// ordinary click.
constexpr int minPressMs = 200;
constexpr float dragImageAlpha = 0.9f;

// Null when c is null; otherwise whatever the host lookup finds above it.
QoEditorHost* editorAbove (juce::Component* c)
{
    return c != nullptr ? QoEditorHost::findFor (*c) : nullptr;
}
} // namespace

SnapButtonBase::SnapButtonBase (int snapshot) : index (snapshot) {}

juce::String SnapButtonBase::letterFor (int snapshot)
{
    // The index is clamped before it is added to 'A': snapshot 2 gives "C", and an out-of-range 15
    // is clamped to 11 and gives "L".
    return juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, numSnapshots - 1, snapshot)));
}

juce::String SnapButtonBase::questionFor (int from, int to) { return "Copy Snapshot from " + letterFor (from) + " into " + letterFor (to) + " ?"; }

int SnapButtonBase::getSrcIndex (const SourceDetails& details)
{
    auto* source = details.sourceComponent.get();
    // Only components carrying the snapshot property count; anything else, or a source that has
    // since been deleted, reads as -1.
    if (source == nullptr || ! source->getProperties().contains (QoPropKey::snapIndex))
        return -1;
    return (int) source->getProperties()[QoPropKey::snapIndex];
}

void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    // The right button opens nothing here and must not leave the button pressed.
    if (e.mods.isRightButtonDown())
    {
        setState (buttonNormal);
        return;
    }
    juce::TextButton::mouseDown (e);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& e)
{
    // As in mouseDown, a right release is not passed on, so the right button never completes a
    // click.
    if (e.mods.isRightButtonDown())
    {
        setState (buttonNormal);
        return;
    }
    juce::TextButton::mouseUp (e);
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    // Ignores drags until the press is older than minPressMs, drags with the right button, and any
    // drag already under way, so one press starts at most one drag.
    if (e.getLengthOfMousePress() <= minPressMs || e.mods.isRightButtonDown() || isDragAndDropActive())
        return;

    // Stored one-based so a valid tag is always at least 1 and 0 or -1 mean no snapshot; button C
    // (index 2) stores 3.
    getProperties().set (QoPropKey::snapIndex, index + 1);

    // At least 1 by 1 pixels, so a zero-sized button still yields a usable image.
    juce::Image image (juce::Image::ARGB, juce::jmax (getWidth(), 1), juce::jmax (getHeight(), 1), true);
    {
        juce::Graphics g (image);
        g.drawImageAt (createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB), 0, 0);
    }
    // Fades the picture to 90 % opacity so the target beneath stays visible.
    image.multiplyAllAlphas (dragImageAlpha);
    startDragging (dragDescription, this, juce::ScaledImage (image, 1.0), true);
}

// Only drags described as snapshots are accepted, whatever their source component.
bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details) { return details.description.toString() == dragDescription; }

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    // Highlights only for a source that carries a snapshot tag.
    if (getSrcIndex (details) > 0)
        setState (buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails&) { setState (buttonNormal); }

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    setState (buttonNormal);
    const int source = getSrcIndex (details);
    // Rejects a drop onto the button it came from and any tag outside 1 to 12. For example, C (tag
    // 3) dropped on E (index 4) passes and copies from 2 to 4.
    if (source == index + 1 || source < 1 || source > numSnapshots)
        return;

    // A snapshot dragged from another plug-in instance names that instance's memory,
    // not ours: only buttons of this editor may copy.
    auto* host = editorAbove (this);
    if (host == nullptr || editorAbove (details.sourceComponent.get()) != host)
        return;
    auto* editor = &host->getEditorComponent();

    auto window = std::make_unique<QoConfirmWndw> (source - 1, index, *this, questionFor (source - 1, index));
    const auto width = (float) editor->getWidth();
    // The window scales with the editor: at 1000 px wide it is 170 by 80.
    window->setSize ((int) (width * 0.17f), (int) (width * 0.08f));
    // The call-out takes ownership of the window and is placed over this button, in the editor's
    // coordinates.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), editor->getLocalArea (this, getLocalBounds()), editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff202020));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff707070));
    box.setAlwaysOnTop (true);
}

SnapButtonBase::QoConfirmWndw::QoConfirmWndw (int from, int to, SnapButtonBase& ownerButton, juce::String question)
    : QoOverWritePresetWndw (
        [from, to, owner = juce::Component::SafePointer<SnapButtonBase> (&ownerButton)] (int commandId)
        {
            // Command 0 is OK; Cancel or dismissing the box copies nothing.
            constexpr int okCommand = 0;
            if (commandId != okCommand)
                return;
            // The owner is held by SafePointer. If the button is deleted before the answer,
            // getComponent gives null, the lookup gives null, and nothing is copied.
            if (auto* editor = editorAbove (owner.getComponent()))
                if (auto* processor = editor->getProcessor())
                    processor->copyPasteCtrlSeqSnapshot (from, to);
        },
        std::move (question), juce::Colour (0xff202020), juce::Colour (0xffdddddd), juce::Colour (0xff202020), juce::Colour (0xffdddddd),
        juce::Colour (0xffdddddd), juce::Colour (0xff202020))
{
    getButton (0).setButtonText ("OK");
    getButton (1).setButtonText ("Cancel");
    // Button 0 is the confirming one, so only it gets the accent colour.
    getButton (0).setColour (juce::TextButton::buttonColourId, juce::Colour (0xff98605e));
    useDirButtonLook();
}
