/*
 * Lays out the curve editor's Dice, preset-browse and save buttons and routes them to preset file
 * handling and to the enclosing EditorPresetOwner. Dice sends command 0 on a left click or 1 on a
 * right click to the owner, found up the component tree. The preset menu, the arrows and both
 * saves first refresh the preset folder from the processor, then go through the EditorPresetFiles
 * object made for the ".mshpr" extension. The panel passes itself to that object as its PresetUi
 * and provides the message, save-file chooser and overwrite prompt methods.
 */
#include "panels/mod/curveeditor/ShaperEditCtrlPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/presets/QoOverWritePresetWndw.h"

ShaperEditCtrlPanel::ShaperEditCtrlPanel()
{
    using B = juce::Button;
    // Dice is an icon button with no connected edges, while the other buttons join at their
    // connected edges into one block.
    setUpButton (diceButton, "Dice", *ctrlLook, "Left click: randomize, Right click: initialize", 0, true);
    setUpButton (presetButton, "Preset", *dirLook, "Preset", B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnBottom, false);
    setUpButton (arrowButtons[0], "<", *arrowLook, "Previous preset", B::ConnectedOnRight | B::ConnectedOnBottom, true);
    setUpButton (arrowButtons[1], ">", *arrowLook, "Next preset", B::ConnectedOnLeft | B::ConnectedOnBottom, true);
    setUpButton (saveButtons[0], "Save", *dirLook, "Overwrites the current preset", B::ConnectedOnRight | B::ConnectedOnTop, false);
    setUpButton (saveButtons[1], "Save as", *dirLook, "Save as a new preset", B::ConnectedOnLeft | B::ConnectedOnTop, false);

    // rightClicked converts to 0 for a left click and 1 for a right click.
    diceButton.onClick = [this] { triggerCtrlCommand (diceButton.rightClicked); };
    presetButton.onClick = [this] { openPresetMenu(); };
    arrowButtons[0].onClick = [this] { presetArrow (0); };
    arrowButtons[1].onClick = [this] { presetArrow (1); };
    saveButtons[0].onClick = [this] { openOverWritePresetWndw(); };
    // Save as always asks for a new file and skips the overwrite prompt.
    saveButtons[1].onClick = [this] { savePreset (EditorPresetFiles::saveAsCommand); };

    // Creates the files object that every preset handler above dereferences.
    setFileExtension (".mshpr");
}

ShaperEditCtrlPanel::~ShaperEditCtrlPanel()
{
    // Each button drops its look-and-feel here, so none keeps a pointer to a look-and-feel object
    // beyond this panel's lifetime.
    for (auto* b : { (juce::Button*) &diceButton, (juce::Button*) &presetButton, (juce::Button*) &arrowButtons[0], (juce::Button*) &arrowButtons[1],
                     (juce::Button*) &saveButtons[0], (juce::Button*) &saveButtons[1] })
        b->setLookAndFeel (nullptr);
}

void ShaperEditCtrlPanel::setUpButton (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& look, const juce::String& tooltip,
                                       int connectedEdges, bool icon)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&look);
    button.getProperties().set (QoPropKey::fontSize, 0.7f);
    if (icon)
        button.getProperties().set (QoPropKey::svg, 1);
    QoLookProps::writeColour (button, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.5f));
    button.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
    button.setColour (juce::TextButton::buttonColourId, colorTheme->displayBgColor);
    button.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
    button.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);
    button.setTooltip (tooltip);
    button.setConnectedEdges (connectedEdges);
}

void ShaperEditCtrlPanel::setFileExtension (const juce::String& extension)
{
    PresetUi& ownUi = *this;
    // The owner is looked up at each call rather than stored, since the panel has no parent while
    // it is being constructed.
    files = std::make_unique<EditorPresetFiles> (extension, ownUi, [this] { return findOwner(); });
}

EditorPresetOwner* ShaperEditCtrlPanel::findOwner() const { return findParentComponentOfClass<EditorPresetOwner>(); }

juce::Component* ShaperEditCtrlPanel::findEditor() const { return QoEditorHost::findEditorFor (*this); }

void ShaperEditCtrlPanel::triggerCtrlCommand (int command)
{
    // Any other command, or a missing owner, is dropped.
    if (auto* owner = findOwner(); owner != nullptr && (command == 0 || command == 1))
        owner->handleCtrlPanelCommand (command);
}

void ShaperEditCtrlPanel::updatePresetFolderPath()
{
    // Cleared first, so a missing host or processor leaves it empty, which openPresetMenu treats
    // as having no folder.
    presetFolder = {};
    if (auto* host = QoEditorHost::findFor (*this))
        if (auto* processor = host->getProcessor())
            presetFolder = processor->modPresetFolderPath;
}

void ShaperEditCtrlPanel::openPresetMenu()
{
    updatePresetFolderPath();
    auto* editor = findEditor();
    if (editor == nullptr || presetFolder.isEmpty())
        return;

    auto menu = files->getMenu (presetFolder);
    menu.setLookAndFeel (&arrowLook.get());
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (0.3f * (float) getWidth()))
                             .withStandardItemHeight ((int) (0.1f * (float) getHeight()))
                             .withMaximumNumColumns (8)
                             .withTargetComponent (&presetButton)
                             .withParentComponent (editor);
    // SafePointer because the menu answers later and the panel may be gone; result 0 means
    // dismissed, and a chosen item is one above the preset index.
    menu.showMenuAsync (options,
                        [safeThis = juce::Component::SafePointer<ShaperEditCtrlPanel> (this)] (int result)
                        {
                            if (safeThis != nullptr && result > 0)
                                safeThis->files->presetLoadHandler (result - 1);
                        });
}

void ShaperEditCtrlPanel::presetArrow (int next)
{
    updatePresetFolderPath();
    // An id of 0 or less means there is nothing to load.
    const auto id = files->presetSelectArrow (next != 0, presetFolder);
    if (id > 0)
        files->presetLoadHandler (id - 1);
}

void ShaperEditCtrlPanel::savePreset (int command)
{
    updatePresetFolderPath();
    files->savePreset (command, presetFolder);
}

void ShaperEditCtrlPanel::openOverWritePresetWndw()
{
    // Without a current preset there is nothing to overwrite: ask for a name at once.
    if (files->getCurrentPresetPath().isEmpty())
    {
        savePreset (EditorPresetFiles::saveAsCommand);
        return;
    }
    askOverwrite ("Overwrite existing file?",
                  [this] (OverwriteAnswer answer)
                  {
                      // Posted, so the save runs after the call-out box has gone.
                      if (answer == OverwriteAnswer::overwrite)
                          postCommandMessage (EditorPresetFiles::overwriteCommand);
                      else if (answer == OverwriteAnswer::saveAsNew)
                          postCommandMessage (EditorPresetFiles::saveAsCommand);
                  });
}

void ShaperEditCtrlPanel::showPresetMessage (PresetMessage message)
{
    if (auto* host = QoEditorHost::findFor (*this))
    {
        const auto text = presetMessageText (message);
        host->openMessageWindow (text.title, text.message, 0.21f);
    }
}

void ShaperEditCtrlPanel::chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, FileAnswer onChosen)
{
    // Kept as a member so the asynchronous chooser outlives this call; a new request replaces the
    // previous chooser.
    choosers = std::make_unique<NativePresetChoosers> (findEditor());
    choosers->chooseFileToSave (title, startFolder, filePattern, std::move (onChosen));
}

void ShaperEditCtrlPanel::askOverwrite (const juce::String&, OverwriteCallback onAnswer)
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;
    QoOverWritePresetWndw::launch (*editor, saveButtons[0],
                                   [safeThis = juce::Component::SafePointer<ShaperEditCtrlPanel> (this), onAnswer = std::move (onAnswer)] (int button)
                                   {
                                       // Button 0 means overwrite; any other button means save as
                                       // new.
                                       if (safeThis != nullptr)
                                           onAnswer (button == 0 ? OverwriteAnswer::overwrite : OverwriteAnswer::saveAsNew);
                                   });
}

void ShaperEditCtrlPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void ShaperEditCtrlPanel::resized()
{
    const int x = 0, y = 0;
    // One pixel is kept free on each side. For 200 x 300: c = 198, f = 298, r = 32 and g = 19, so
    // Dice sits at x 20, 160 wide and 32 high.
    const int c = juce::jmax (getWidth() - 2, 0), f = juce::jmax (getHeight() - 2, 0);

    const int r = juce::jmin ((int) (0.11f * (float) f), f);
    const int g = (int) (0.1f * (float) c);
    diceButton.setBounds (x + 1 + g, y + 1, juce::jmax (c - 2 * g, 0), r);

    int top = y + 1 + r, rest = f - r;
    // The gap below Dice is 60% of its height, 19 px in the example, and never more than the
    // height left.
    const int gap = juce::jmin ((int) (0.6f * (float) r), rest);
    top += gap;
    rest -= gap;

    const int r2 = juce::jmin (rest, r);
    // Both arrows are 80% of the row height wide, 25 px in the example, placing them at x 1 and
    // 174 with the preset button at x 27, 146 wide.
    const int a = juce::jmin (c, (int) (0.8f * (float) r2));
    const int b = juce::jmin (c - a, a);
    arrowButtons[0].setBounds (x + 1, top, a, r2);
    arrowButtons[1].setBounds (x + 1 + c - b, top, b, r2);
    presetButton.setBounds (x + a + 2, top, juce::jmax (c - a - b - 2, 0), r2);
    top += r2 + 1;
    rest = juce::jmax (rest - r2 - 1, 0);

    const int saveHeight = juce::jmin (r, rest);
    // Each save button is 49.5% of the width, 98 px in the example, at x 1 and 101.
    const int s = juce::jmin (c, (int) (0.495f * (float) c));
    const int s2 = juce::jmin (c - s, s);
    saveButtons[0].setBounds (x + 1, top, s, saveHeight);
    saveButtons[1].setBounds (x + 1 + c - s2, top, s2, saveHeight);
}
