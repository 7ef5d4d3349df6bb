/*
 * Runs the editor window. The constructor installs the shared menu look, builds the main panel,
 * and sizes the window from the stored scale. resized scales the fixed-size content to the window
 * with a transform. Menu picks, file drops and preset calls are forwarded to the main panel or the
 * preset manager. Undo and redo are followed by a short one-shot timer, and the destructor closes
 * the editor's own menus and stores its size.
 */
#include "editor/QOVantorAudioProcessorEditor.h"

#include "plugin/QOVantorAudioProcessor.h"

namespace
{
// The colours every message window of the editor uses.
const juce::Colour messageColours[] = { juce::Colour (0xff505050), juce::Colour (0xffdddddd), juce::Colours::black,
                                        juce::Colours::black,      juce::Colours::black,      juce::Colours::black };

// Title of the About window, which is opened with an empty message.
const juce::String aboutText ("QO-Vantor free 1.1.0 by QO-Plugins\n \n"
                              "VST is a trademark of Steinberg Media Technologies GmbH\n"
                              "Audio Units is a trademark of Apple Inc");
} // namespace

QOVantorAudioProcessorEditor::QOVantorAudioProcessorEditor (QOVantorAudioProcessor& p, FilterEngineData& filterData,
                                                            ModDataHandler& modDataHandler, FxDataHandler& fxData,
                                                            GateCtrlSeqData& seqData, AudioFifo& fifo,
                                                            juce::Value polarity, juce::Value source,
                                                            juce::Value activeUnits, juce::Value track,
                                                            juce::Value canUndo, juce::Value canRedo,
                                                            QoParamAttacher& attacher, juce::ValueTree mainTree)
    : juce::AudioProcessorEditor (p),
      audioFifo (fifo),
      processor (p),
      modData (modDataHandler),
      presets (p, presetUi, launcher),
      pressSteps (*this, attacher.undoSteps)
{
    addAndMakeVisible (bgComp);

    auto& look = *menuLook;
    // Set as the process default so that popups without a look of their own still use these
    // colours.
    QoCLAF_Base::setAsDefault (&look);
    look.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xffffffff));
    look.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    look.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));

    // Referring to the processor's Values shares their state, so changes on either side are seen
    // by both.
    polarityChanged.referTo (polarity);
    indicatedSource.referTo (source);
    activeUnitsChanged.referTo (activeUnits);
    indicatedTrack.referTo (track);
    for (int i = 1; i <= 16; ++i)
        trackNames.add ("tsq" + juce::String (i));

    mainPanel = std::make_unique<Plugin_MainPanel> (p.valueTreeState, p.filterMainTree, p.modMainTree, p.fxMainTree,
                                                    p.trigSeqTree, filterData, modDataHandler, fxData, seqData, canUndo,
                                                    canRedo, attacher, mainTree);
    addAndMakeVisible (*mainPanel);

    // Rounded, so a stored width such as 960 reopens at 960 and not one pixel narrower;
    // the height follows the width by the aspect ratio, as the host's size checks do.
    const auto scale = juce::jmax (p.scaleFactor, 0.4f);
    const auto width = juce::roundToInt ((double) baseWidth * (double) scale);
    setSize (width, juce::roundToInt ((double) width / (double) aspectRatio));

    const auto flStudio = juce::PluginHostType().isFruityLoops();
    // In the host that PluginHostType reports as isFruityLoops, host-driven resizing is turned off
    // and only the corner resizer is left.
    setResizable (! flStudio, true);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    if (auto* sizeLimits = getConstrainer())
        sizeLimits->setFixedAspectRatio (aspectRatio);

    bgComp.toBack();
}

QOVantorAudioProcessorEditor::~QOVantorAudioProcessorEditor()
{
    // The timer and any open menus go first, so neither can call into a panel that is about to be
    // destroyed.
    stopTimer (undoFollowTimer);
    closeOwnMenus();

    processor.setLastWidthHeight ({ getWidth(), getHeight() });
    // Stored as width over base width: a 1146 px window saves 1.2.
    processor.setScaleFactor ((float) juce::jmax (getWidth(), 1) / (float) baseWidth);
    processor.updateAndSaveSettingFile();

    messageWindow.reset();
    // The message window and main panel are destroyed here, before the other members they may use.
    mainPanel.reset();
}

void QOVantorAudioProcessorEditor::closeOwnMenus()
{
    // A menu, box or dialog left open over this editor would stay modal with no window.
    // This editor's own: every modal inside it, and each window of its own that lies right
    // above one of those on the process's modal stack (a question that a dialog of this
    // editor opened: nothing else takes input while that dialog is modal). Another editor's
    // windows stay open. All are taken before any closes, top first: hiding a dialog deletes
    // its shadow windows, which are children here too.
    std::vector<juce::Component::SafePointer<juce::Component>> own;
    auto& modals = *juce::ModalComponentManager::getInstance();
    bool belowIsOwn = false;
    // Index 0 is the topmost modal, so this walks from bottom to top. belowIsOwn carries ownership
    // up to any parentless window stacked directly above an owned modal. Inserting at the front
    // leaves the topmost first.
    for (int i = modals.getNumModalComponents(); --i >= 0;)
    {
        auto* modal = modals.getModalComponent (i);
        belowIsOwn = isParentOf (modal) || (belowIsOwn && modal->getParentComponent() == nullptr);
        if (belowIsOwn)
            own.emplace (own.begin(), modal);
    }

    // SafePointer turns null for a window deleted while an earlier one was hidden, and such
    // windows are skipped.
    for (auto& modal : own)
        if (modal != nullptr)
        {
            modal->exitModalState (0);
            modal->setVisible (false);
        }
}

void QOVantorAudioProcessorEditor::resized()
{
    const auto width = getWidth();
    // A zero size would give a scale of zero.
    if (width <= 0 || getHeight() <= 0)
        return;

    // Example: a 1432 px wide window gives a scale of about 1.4995. Both contents stay 955 × 576
    // in their own coordinates and are scaled by the transform.
    const auto scale = (float) juce::jmax (width, 50) / (float) baseWidth;
    processor.setScaleFactor (scale);

    const auto transform = juce::AffineTransform::scale (scale);
    for (auto* content : { static_cast<juce::Component*> (&bgComp), static_cast<juce::Component*> (mainPanel.get()) })
    {
        if (content == nullptr)
            continue;
        content->setBounds (0, 0, baseWidth, baseHeight);
        content->setTransform (transform);
    }

    if (messageWindow != nullptr)
        messageWindow->setBounds (getLocalBounds());
}

void QOVantorAudioProcessorEditor::handleCommandMessage (int commandId)
{
    // Command messages can arrive after the main panel is gone. Ids other than the two constants
    // are ignored.
    if (mainPanel == nullptr)
        return;
    if (commandId == loadedCommand)
        mainPanel->presetChanged();
    else if (commandId == snapshotCommand)
        mainPanel->updateCtrlSeqDisp();
}

void QOVantorAudioProcessorEditor::openPluginMenu (juce::Button* button)
{
    // The menu opens asynchronously, so the button goes back to normal right away, while the menu
    // is still showing.
    openMyPluginMenu (getLocalBounds(), button, this);
    if (button != nullptr)
        button->setState (juce::Button::buttonNormal);
}

void QOVantorAudioProcessorEditor::menuItemSelected (int itemId)
{
    if (itemId >= firstResizeItem && itemId <= lastResizeItem)
    {
        const auto scale = scaleOfResizeItem (itemId);
        // Sizes truncate: at 0.7 the window becomes 668 × 403. The exact scale is then stored over
        // the one resized derived from 668 px.
        setSize ((int) ((float) baseWidth * scale), (int) ((float) baseHeight * scale));
        processor.setScaleFactor (scale);
        return;
    }

    switch (itemId)
    {
        case initAllItem:
            if (mainPanel != nullptr)
                mainPanel->initall();
            // No preset file holds this state any more: "Save" asks for a name.
            presets.forgetCurrentPreset();
            return;
        case setPresetFolderItem: presets.selectPresetFolderLocation(); return;
        case openPresetFolderItem: presets.openPresetFolder(); return;
        case resetSizeItem: resetWindowSize(); return;
        case visitSiteItem: clickLinkButton (0); return;
        case manualItem: clickLinkButton (1); return;
        case bugReportItem: clickLinkButton (2); return;
        case aboutItem: openMessageWindow (aboutText, {}, 0.15f); return;
        case savePresetItem: savePreset (0); return;
        case savePresetAsItem: savePreset (1); return;
        default: break;
    }

    // Ids that match no fixed item are taken as preset menu entries.
    if (itemId >= 0)
        loadMyPreset (itemId);
}

void QOVantorAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    // isInterestedInFileDrag accepts every file list, so the preset manager decides what a drop
    // means.
    presets.filesDropped (files);
}

void QOVantorAudioProcessorEditor::triggerUndoRedo (int redo)
{
    if (redo != 0)
        processor.redo();
    else
        processor.undo();
    // Restarting the timer pushes it back, so a burst of undos notifies the rack once, 20 ms after
    // the last.
    startTimer (undoFollowTimer, 20);
}

void QOVantorAudioProcessorEditor::timerCallback (int timerId)
{
    // Stopped first, so each start fires only once.
    stopTimer (timerId);
    if (timerId == undoFollowTimer && mainPanel != nullptr)
        mainPanel->modRackPanel.undoRedoTriggered();
}

juce::PopupMenu QOVantorAudioProcessorEditor::getModAssignMenu() const
{
    return mainPanel != nullptr ? mainPanel->modRackPanel.getAssignMenu() : juce::PopupMenu();
}

bool QOVantorAudioProcessorEditor::isModSourceBipolar (int modId) const
{
    // The id is checked before it is used as an index into the atomic array.
    return ModIds::isValid (modId) && modData.unitBiStates[(size_t) modId].load();
}

bool QOVantorAudioProcessorEditor::isModUnitActive (int modId) const
{
    return ModIds::isValid (modId) && modData.rackOrder.read().contains (ModIds::unitOf (modId));
}

juce::Rectangle<int> QOVantorAudioProcessorEditor::getMainPanelBounds() const
{
    return mainPanel != nullptr ? mainPanel->getBounds() : juce::Rectangle<int>();
}

bool QOVantorAudioProcessorEditor::getModSrcPolarity (int modId) const
{
    return processor.getModSrcPolarity (modId);
}

void QOVantorAudioProcessorEditor::openMessageWindow (const juce::String& title, const juce::String& message, float fontFactor)
{
    const auto& c = messageColours;
    // The new window is built before the old one closes. The six colours go in array order.
    auto window = std::make_unique<QoMessageWindow> (title, message, fontFactor, c[0], c[1], c[2], c[3], c[4], c[5]);
    closeMessageWndw();
    messageWindow = std::move (window);
    // Above everything, the window resizer included: any click closes the window.
    messageWindow->setAlwaysOnTop (true);
    addAndMakeVisible (*messageWindow);
    messageWindow->toFront (false);
    messageWindow->setBounds (getLocalBounds());
}

void QOVantorAudioProcessorEditor::openPresetFolderNotFoundWndw()
{
    openMessageWindow ("Preset folder not found", {}, 0.21f);
}

void QOVantorAudioProcessorEditor::openPresetFolderPermDeniedWndw()
{
    openMessageWindow ("Folder permission denied.", "Please check the folder permissions.", 0.21f);
}

void QOVantorAudioProcessorEditor::closeMessageWndw()
{
    if (messageWindow == nullptr)
        return;
    // Removed, hidden and disabled before deletion so that it takes no further input.
    removeChildComponent (messageWindow.get());
    messageWindow->setVisible (false);
    messageWindow->setEnabled (false);
    messageWindow.reset();
}

// --- Main presets -------------------------------------------------------------------

void QOVantorAudioProcessorEditor::openPresetMenu (juce::Button* button)
{
    if (button == nullptr)
        return;
    // With no preset folder set, no menu appears, but the button is still reset.
    if (processor.presetFolderValue.toString().isNotEmpty())
        showMenu (presets.getPresetMenu(), 0.17f, 8, getLocalBounds(), *button, *this);
    button->setState (juce::Button::buttonNormal);
}

void QOVantorAudioProcessorEditor::presetArrow (int next)
{
    presets.presetArrow (next);
}

void QOVantorAudioProcessorEditor::savePreset (int asNew)
{
    presets.savePreset (asNew);
}

void QOVantorAudioProcessorEditor::loadMyPreset (int itemId)
{
    presets.loadMyPreset (itemId);
}

void QOVantorAudioProcessorEditor::loadPresetWithFile (const juce::File& file)
{
    presets.loadPresetWithFile (file);
}

void QOVantorAudioProcessorEditor::calloutBoxButtonIsClicked (int buttonIndex)
{
    // Each of these preset calls forwards to the preset manager unchanged.
    presets.calloutBoxButtonIsClicked (buttonIndex);
}
