#include "widgets/presets/FittedFileDialog.h"

namespace
{
// JUCE's own sizes for this dialog: the usual one, and the smallest a user may drag it to.
constexpr int usualWidth = 600, usualHeight = 500, smallestSide = 300;
// Keeps the dialog's frame clear of the parent's edges.
constexpr int margin = 8;

bool hasFlag (int flags, int flag) { return (flags & flag) != 0; }

// The same filter juce::FileChooser builds: files by the pattern (any file when there is
// none), folders all shown when folders are chosen.
juce::WildcardFileFilter filterFor (int flags, const juce::String& filePattern)
{
    const auto files = filePattern.containsNonWhitespaceChars() ? filePattern : juce::String ("*");
    return { hasFlag (flags, juce::FileBrowserComponent::canSelectFiles) ? files : juce::String(),
             hasFlag (flags, juce::FileBrowserComponent::canSelectDirectories) ? "*" : juce::String(),
             {} };
}

// Where the dialog lies in a parent with these local bounds.
juce::Rectangle<int> boundsWithin (juce::Rectangle<int> parentArea)
{
    const auto room = parentArea.reduced (margin);
    return room.withSizeKeepingCentre (juce::jmin (usualWidth, room.getWidth()), juce::jmin (usualHeight, room.getHeight()));
}
} // namespace

FittedFileDialog::FittedFileDialog (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, int flags,
                                    juce::Component* parentComponent, PresetUi::FileAnswer onChosen)
    : filter (filterFor (flags, filePattern)), browser (flags, startFolder, &filter, nullptr),
      box (title, {}, browser, hasFlag (flags, juce::FileBrowserComponent::warnAboutOverwriting), browser.findColour (juce::AlertWindow::backgroundColourId),
           parentComponent),
      parent (parentComponent)
{
    if (parentComponent != nullptr)
    {
        // Moves and resizes by the user stop at the parent's edges, too.
        constexpr auto whole = std::numeric_limits<int>::max();
        box.getConstrainer()->setMinimumOnscreenAmounts (whole, whole, whole, whole);
        fitInto (*parentComponent);
        parentComponent->addComponentListener (this);
    }
    else
    {
        box.centreWithDefaultSize (nullptr);
    }

    box.enterModalState (true,
                         juce::ModalCallbackFunction::create (
                             [this, openBox = juce::Component::SafePointer<juce::Component> (&box), answer = std::move (onChosen)] (int result)
                             {
                                 if (openBox == nullptr)
                                     return;
                                 // The answer may delete this dialog: nothing of it is read after.
                                 answer (result != 0 ? browser.getSelectedFile (0) : juce::File());
                             }),
                         false);
}

FittedFileDialog::~FittedFileDialog()
{
    if (parent != nullptr)
        parent->removeComponentListener (this);
}

void FittedFileDialog::componentMovedOrResized (juce::Component& resizedParent, bool, bool wasResized)
{
    // The host may resize the editor while the dialog is open.
    if (wasResized)
        fitInto (resizedParent);
}

void FittedFileDialog::fitInto (const juce::Component& area)
{
    const auto bounds = boundsWithin (area.getLocalBounds());
    box.setResizeLimits (juce::jmin (smallestSide, bounds.getWidth()), juce::jmin (smallestSide, bounds.getHeight()), juce::jmax (area.getWidth(), 1),
                         juce::jmax (area.getHeight(), 1));
    box.setBounds (bounds);
}
