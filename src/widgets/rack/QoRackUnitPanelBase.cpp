/*
 * Supplies the chrome shared by every rack unit panel. The constructor colours the popup-menu
 * look, stacks five background shapes at the back in a composite that ignores clicks, and hooks
 * the power toggle. resizedGlobalItems computes the header layout, rebuilds the shape paths and
 * places the header widgets; createBgPath re-applies the drop highlight as drags enter and leave.
 * A right-click opens the panel menu, and panelMenuHandler carries out each choice inside one undo
 * step, passing preset work to the UnitPresetManager that setPresetExtension creates. The PresetUi
 * overrides route messages, file choosers and the overwrite prompt through the editor host.
 */
#include "widgets/rack/QoRackUnitPanelBase.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/presets/QoOverWritePresetWndw.h"

namespace
{
// Used with alpha 1 while a drag hovers over the panel and alpha 0 otherwise.
constexpr auto highlightColour = juce::uint32 { 0xffe5e5e5 };
constexpr auto separatorColour = juce::uint32 { 0xff101010 };
} // namespace

QoRackUnitPanelBase::QoRackUnitPanelBase() : dragHandle ({}, juce::Colour (0xffb0b0b0), colorTheme->unitHeaderColor)
{
    auto& menuLook = *popupMenuLook;
    menuLook.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
    menuLook.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    menuLook.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
    menuLook.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));

    // Children paint in this order, so each later shape draws over the earlier ones.
    for (auto* shape : { &headerShape, &dropHighlight, &bodyShape, &separator, &fifthShape })
        bgComposite.addAndMakeVisible (*shape);
    // Clicks on the painted background fall through to the panel itself, so its mouseDown and
    // mouseDrag see presses on the header.
    bgComposite.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (bgComposite);
    // Sent to the back so the buttons, title, control-sequence box and drag handle draw above the
    // background.
    bgComposite.toBack();

    bodyColour = colorTheme->unitBodyColor;
    headerColour = colorTheme->unitHeaderColor;
    addAndMakeVisible (ctrlSeqTarget);
    addAndMakeVisible (dragHandle);

    // onStateChange also fires for hover and press changes. Comparing against shownPower passes
    // only real toggle flips, and followsPower holds everything back until followPowerFrom's delay
    // has run.
    powerButton.onStateChange = [this]
    {
        if (followsPower && powerButton.getToggleState() != shownPower)
            applyPowerNow();
    };
}

void QoRackUnitPanelBase::followPowerFrom (int delayMs)
{
    // The weak reference turns the delayed call into a no-op if the panel is destroyed first.
    juce::Timer::callAfterDelay (delayMs,
                                 [weak = juce::WeakReference<QoRackUnitPanelBase> (this)]
                                 {
                                     if (weak == nullptr)
                                         return;
                                     // Set before applying, so every later toggle change is
                                     // followed too.
                                     weak->followsPower = true;
                                     weak->applyPowerNow();
                                 });
}

void QoRackUnitPanelBase::applyPowerNow()
{
    // Recording the shown state first lets the onStateChange check skip repeated notifications for
    // the same state.
    shownPower = powerButton.getToggleState();
    onoffButtonStateChange();
}

QoRackUnitPanelBase::~QoRackUnitPanelBase()
{
    // The composite deletes its children, and these shapes are members.
    bgComposite.removeAllChildren();
    // The look members are declared after the buttons and label, so they are destroyed first;
    // clearing the pointers here keeps the widgets from referring to them.
    for (auto* button : { &powerButton, &minimiseButton })
        button->setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
}

void QoRackUnitPanelBase::initLabel (juce::Label& label, juce::String text, juce::Colour background, juce::Colour textColour, float fontSize)
{
    // Both the property and the Label colour get the same background, so they stay in step. The
    // label ignores clicks, letting header presses reach the panel.
    addAndMakeVisible (label);
    label.setLookAndFeel (verticalLabelLook);
    label.setText (text, juce::dontSendNotification);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    label.setJustificationType (juce::Justification::centred);
    QoLookProps::writeColour (label, QoPropKey::bgColor, background);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    label.setInterceptsMouseClicks (false, false);
}

void QoRackUnitPanelBase::initMenuButton (juce::TextButton& button, juce::String text, juce::Colour on, juce::Colour off, juce::Colour textOn,
                                          juce::Colour textOff)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (svgButtonLook);
    button.setTooltip ("Menu: ");
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::textColourOnId, textOn);
    button.setColour (juce::TextButton::textColourOffId, textOff);
}

void QoRackUnitPanelBase::initPowerButton (juce::TextButton& button, juce::String text, juce::Colour on, juce::Colour off, juce::Colour textOn,
                                           juce::Colour textOff)
{
    // Reuses the menu-button setup, then overrides the icon, its scale and the tooltip, and makes
    // clicks toggle the state.
    initMenuButton (button, text, on, off, textOn, textOff);
    button.getProperties().set (QoPropKey::svgName, "power");
    button.getProperties().set (QoPropKey::scale, 0.85);
    button.setClickingTogglesState (true);
    button.setTooltip ("Unit on/off");
}

void QoRackUnitPanelBase::initShowHideButton (juce::TextButton& button, juce::String text, juce::Colour on, juce::Colour off, juce::Colour textOn,
                                              juce::Colour textOff)
{
    initMenuButton (button, text, on, off, textOn, textOff);
    button.getProperties().set (QoPropKey::svgName, "minimize");
    button.getProperties().set (QoPropKey::scale, 0.9);
    button.setClickingTogglesState (true);
    button.setTooltip ("Minimize this panel");
}

// Gives every header widget the header colour. The on and off fills are set alike, so the buttons
// show no fill change between states.
void QoRackUnitPanelBase::updateSideWidgetBgColor()
{
    QoLookProps::writeColour (titleLabel, QoPropKey::bgColor, headerColour);
    titleLabel.setColour (juce::Label::backgroundColourId, headerColour);
    for (auto* button : { &powerButton, &minimiseButton })
    {
        button->setColour (juce::TextButton::buttonOnColourId, headerColour);
        button->setColour (juce::TextButton::buttonColourId, headerColour);
    }
    dragHandle.backgroundColour = headerColour;
    dragHandle.repaint();
}

// Only names that target already has are copied; properties only in source are skipped, and
// target's other properties are left alone. With a null undoManager, the changes are applied
// without undo.
void QoRackUnitPanelBase::syncValueTreeNotifyListeners (const juce::ValueTree& source, juce::ValueTree& target)
{
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        if (target.hasProperty (name))
            target.setProperty (name, source[name], undoManager);
    }
}

void QoRackUnitPanelBase::resizedGlobalItems()
{
    // Passing the stored bodyArea as previousBody keeps the last expanded body while minimised,
    // because compute returns it unchanged in that case.
    headerLayout = QoRackUnitHeaderLayout::compute (getLocalBounds(), isMinimised(), bodyArea);
    bodyArea = headerLayout.body;

    headerShape.setFill (headerColour);
    bodyShape.setFill (bodyColour);
    separator.setFill (juce::Colour (separatorColour));
    fifthShape.setFill (headerColour.brighter (0.3f));

    const auto& header = headerLayout.header;
    juce::Path headerPath, highlight, bodyPath, separatorPath;
    // When minimised, the header rounds all four corners, the highlight outlines the whole
    // rectangle 1 pixel wide, and the body and separator paths stay empty. Otherwise the header
    // rounds its left corners, the body rounds its right corners, and the highlight is the
    // 0.5-wide separator line stroked with the layout's thickness.
    if (isMinimised())
    {
        headerPath.addRoundedRectangle (header.getX(), header.getY(), header.getWidth(), header.getHeight(), 4.0f, 4.0f, true, true, true, true);
        juce::Path outline;
        outline.addRectangle (header);
        juce::PathStrokeType (1.0f).createStrokedPath (highlight, outline);
    }
    else
    {
        const auto bounds = getLocalBounds().toFloat();
        headerPath.addRoundedRectangle (header.getX(), header.getY(), header.getWidth(), header.getHeight(), 4.0f, 4.0f, true, false, true, false);
        const juce::Rectangle<float> line { header.getRight(), bounds.getY(), 0.5f, bounds.getHeight() };
        separatorPath.addRectangle (line);
        juce::PathStrokeType (headerLayout.highlightThickness).createStrokedPath (highlight, separatorPath);
        bodyPath.addRoundedRectangle (header.getRight(), bounds.getY(), bounds.getWidth() - header.getWidth(), bounds.getHeight(), 4.0f, 4.0f, false, true,
                                      false, true);
    }
    headerShape.setPath (headerPath);
    dropHighlight.setPath (highlight);
    bodyShape.setPath (bodyPath);
    separator.setPath (separatorPath);
    // fifthShape gets a fill above but always an empty path, so it draws nothing.
    fifthShape.setPath ({});

    powerButton.setBounds (headerLayout.power);
    minimiseButton.setBounds (headerLayout.minimise);
    dragHandle.setBounds (headerLayout.dragHandle);
    titleLabel.setBounds (headerLayout.title);
    bgComposite.setBounds (getLocalBounds());

    // Re-adds the shapes and sets the highlight alpha from dragHover, so a resize during a drag
    // keeps the highlight visible.
    createBgPath();
}

void QoRackUnitPanelBase::createBgPath()
{
    dropHighlight.setFill (juce::Colour (highlightColour).withAlpha (dragHover ? 1.0f : 0.0f));
    // Clearing and re-adding the children restores the fixed drawing order each time.
    bgComposite.removeAllChildren();
    for (auto* shape : { &headerShape, &dropHighlight, &bodyShape, &separator, &fifthShape })
        bgComposite.addAndMakeVisible (*shape);
    bgComposite.setBounds (getLocalBounds());
    bgComposite.toBack();
}

void QoRackUnitPanelBase::mouseDown (const juce::MouseEvent& event)
{
    // The event's own buttons: by now a quick tap has already let the button go.
    if (event.mods.isRightButtonDown())
        openPanelMenu (&titleLabel, event);
}

void QoRackUnitPanelBase::mouseDrag (const juce::MouseEvent& event)
{
    // y is in panel coordinates, so only drags that start above the title's bottom edge can
    // reorder.
    if ((float) event.y < (float) titleLabel.getBottom())
        PanelDragAndDrop (event);
}

bool QoRackUnitPanelBase::canStartReorderDrag (const juce::MouseEvent& event) const
{
    // Example: a press held 30 ms fails the 40 ms minimum, and so does one inside the handle's
    // square at the bottom of the header.
    return (float) event.y < (float) titleLabel.getBottom() && event.getLengthOfMousePress() > minPressMsForDrag && headerLayout.isReorderGrip (event.position);
}

void QoRackUnitPanelBase::PanelDragAndDrop (const juce::MouseEvent& event)
{
    if (! canStartReorderDrag (event))
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Without this check, each further mouseDrag during a drag would try to start another one.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // Example: a 300 x 200 panel gives a 240 x 160 image at 68% alpha. The offset of -60, -100
    // places the pointer a quarter across and five eighths down the image.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    if (image.isValid())
    {
        const auto w = getWidth(), h = getHeight();
        const juce::Point<int> offset { -(int) (0.2f * (float) w), -(int) (0.5f * (float) h) };
        image = image.rescaled (juce::jmax ((int) (0.8f * (float) w), 1), juce::jmax ((int) (0.8f * (float) h), 1), juce::Graphics::mediumResamplingQuality);
        image.multiplyAllAlphas (0.68f);
        // The description is the unit's id string plus "_panel"; targets judge it in
        // canAcceptDragSrc, which isInterestedInDragSource calls directly.
        container->startDragging (getDragSrcIdStr() + "_panel", this, juce::ScaledImage (image, 1.0), true, &offset);
    }
    // Runs even when the snapshot failed; it makes JUCE repeat drag events every 2 ms while the
    // button is held.
    beginDragAutoRepeat (2);
}

bool QoRackUnitPanelBase::isInterestedInDragSource (const SourceDetails& details) { return canAcceptDragSrc (details); }

void QoRackUnitPanelBase::itemDragEnter (const SourceDetails&)
{
    dragHover = true;
    createBgPath();
}

void QoRackUnitPanelBase::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    createBgPath();
}

void QoRackUnitPanelBase::itemDropped (const SourceDetails& details)
{
    // The highlight is cleared before unitPaelIsDropped runs, so it is off whatever the handler
    // does.
    dragHover = false;
    createBgPath();
    unitPaelIsDropped (details);
}

void QoRackUnitPanelBase::setPresetExtension (const juce::String& extension)
{
    presetExtension = extension;
    // Replaces any previous manager. This panel acts as both its client and its UI, and the
    // launcher member is shared with it.
    presets = std::make_unique<UnitPresetManager> (static_cast<UnitPresetManager::Client&> (*this), static_cast<PresetUi&> (*this), launcher, extension);
}

juce::PopupMenu QoRackUnitPanelBase::getMyPanelMenu (bool)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (popupMenuLook);
    // Preset entries appear only when presets are enabled and setPresetExtension has created a
    // manager; deleteDisabled hides the delete entry.
    if (presetsEnabled && presets != nullptr)
        presets->addPresetEntries (menu);
    menu.addSeparator();
    menu.addItem (initializeId, "Initialize");
    if (! deleteDisabled)
    {
        menu.addSeparator();
        menu.addItem (deleteId, "Delete This Module");
    }
    return menu;
}

void QoRackUnitPanelBase::openPanelMenu (juce::Component* target, const juce::MouseEvent& event)
{
    auto* editor = QoEditorHost::findEditorFor (*this);
    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0 || target == nullptr)
        return;

    const auto screen = event.getScreenPosition();
    // A 1 x 1 screen area one pixel above the click, clamped at 0, opens the menu at the pointer
    // instead of around the target. A click at screen y 0 stays at 0.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) editor->getWidth() * 0.06f))
                             .withStandardItemHeight ((int) ((float) editor->getHeight() * 0.033f))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (target)
                             .withTargetScreenArea ({ screen.x, juce::jmax (screen.y - 1, 0), 1, 1 })
                             .withParentComponent (editor);
    // The SafePointer drops the choice if the panel was deleted while the menu was open; an id of
    // 0 means the menu was dismissed.
    getMyPanelMenu (true).showMenuAsync (options,
                                         [safe = juce::Component::SafePointer<QoRackUnitPanelBase> (this)] (int id)
                                         {
                                             if (safe != nullptr && id > 0)
                                                 safe->panelMenuHandler (id);
                                         });
}

void QoRackUnitPanelBase::panelMenuHandler (int id)
{
    // Each choice (Initialize, Delete, a preset) is one step of its own.
    const QoUndoSteps::ScopedStep step (undoSteps);
    // The fixed ids are tested first. Ids from firstPresetId up to one below firstPresetId plus
    // the file count load a preset, and every other id goes to the manager. Example: with 3 files,
    // firstPresetId + 2 loads index 2, while firstPresetId + 3 reaches handleMenuId.
    if (id == initializeId)
        initialize();
    else if (id == deleteId)
        deleteThisModule();
    else if (id == UnitPresetManager::openFolderId)
        openPresetFolder();
    else if (id == UnitPresetManager::setFolderId)
        setPresetFolderPath();
    else if (id >= UnitPresetManager::firstPresetId && presets != nullptr && id < UnitPresetManager::firstPresetId + presets->getPresetFiles().size())
    {
        // localPresetIsChanged is called after the load to notify the panel.
        presetLoadHandler (id - UnitPresetManager::firstPresetId);
        localPresetIsChanged();
    }
    else if (presets != nullptr)
        presets->handleMenuId (id);
}

void QoRackUnitPanelBase::calloutBoxButtonIsClicked (int buttonIndex)
{
    if (presets != nullptr)
        presets->calloutBoxButtonIsClicked (buttonIndex);
}

// The base returns an element with no attributes or children.
juce::XmlElement QoRackUnitPanelBase::getXmlStateForSaveingPreset (const juce::String&) { return juce::XmlElement (juce::String()); }

void QoRackUnitPanelBase::presetLoadHandler (int index)
{
    if (presets != nullptr)
        presets->presetLoadHandler (index);
}

void QoRackUnitPanelBase::openPresetFolder()
{
    if (presets != nullptr)
        presets->openPresetFolder();
}

void QoRackUnitPanelBase::setPresetFolderPath()
{
    if (presets != nullptr)
        presets->setPresetFolderPath();
}

PluginSettingState* QoRackUnitPanelBase::getSettings()
{
    // Null while the panel has no editor host above it.
    auto* host = QoEditorHost::findFor (*this);
    return host != nullptr ? host->getProcessor() : nullptr;
}

void QoRackUnitPanelBase::showPresetMessage (PresetMessage message)
{
    // Shows nothing when the panel has no host.
    if (auto* host = QoEditorHost::findFor (*this))
    {
        const auto text = presetMessageText (message);
        host->openMessageWindow (text.title, text.message, 0.21f);
    }
}

void QoRackUnitPanelBase::chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, FileAnswer onChosen)
{
    // The choosers find their parent editor through the lambda given at construction.
    choosers.chooseFileToSave (title, startFolder, filePattern, std::move (onChosen));
}

void QoRackUnitPanelBase::chooseFolder (const juce::String& title, const juce::File& startFolder, FileAnswer onChosen)
{
    choosers.chooseFolder (title, startFolder, std::move (onChosen));
}

void QoRackUnitPanelBase::askOverwrite (const juce::String&, OverwriteCallback onAnswer)
{
    // With no editor, no window opens and onAnswer is never called.
    auto* editor = QoEditorHost::findEditorFor (*this);
    if (editor == nullptr)
        return;
    QoOverWritePresetWndw::launch (
        *editor, titleLabel,
        [safe = juce::Component::SafePointer<QoRackUnitPanelBase> (this), onAnswer = std::move (onAnswer)] (int button)
        {
            if (safe == nullptr)
                return;
            // Button 0 maps to overwrite, 1 to save as new, and any other index to dismissed; the
            // answer is dropped if the panel is gone.
            onAnswer (button == 0 ? OverwriteAnswer::overwrite : button == 1 ? OverwriteAnswer::saveAsNew : OverwriteAnswer::dismissed);
        });
}
