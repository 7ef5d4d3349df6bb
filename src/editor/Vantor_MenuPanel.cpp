/*
 * Builds the top bar. initButtons styles every TextButton from one table. The constructor binds
 * the preset-name label and the undo and redo values, then wires the clicks; each click looks up
 * the parent editor at that moment and does nothing when there is none. valueChanged keeps the
 * undo and redo enabled states and the preset button's text in step with those values. resized
 * places the product label at the left, the maker label at the right and eight slots between them.
 */
#include "editor/Vantor_MenuPanel.h"

#include "editor/QOVantorAudioProcessorEditor.h"
#include "plugin/QoParamAttacher.h"

namespace
{
// The same id as savePresetAsItem in QoMainMenuHandler, so "Save as" takes the path of the plug-in
// menu's item.
constexpr int saveAsNewItem = 100000002;
// Popup results of 0 mean the menu was dismissed, so the items start at 1000. Subtracting this
// base gives 0 for "Overwrite" and 1 for "Save as new".
constexpr int popupIdBase = 1000;

struct ButtonSpec
{
    // A pointer to member, so one static table can address each button of whichever panel runs
    // initButtons.
    juce::TextButton Vantor_MenuPanel::*button;
    const char* text;
    const char* componentId;
    const char* tooltip;
    // Set for the entries that are only text (version, spacer, product, maker), so clicks pass
    // through them.
    bool ignoresMouse;
    int edges;
};

// Marks a button as joined to neighbours on both sides. The product label is joined only on its
// right and the maker label only on its left.
constexpr int bothEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
} // namespace

Vantor_MenuPanel::Vantor_MenuPanel (juce::ValueTree filterMainTree, juce::Value undoValue, juce::Value redoValue,
                                    QoParamAttacher& attacher)
    : barColour (colorTheme->mainBgColor)
{
    initButtons();

    juce::Identifier presetNameId ("presetname");
    // Binds the label to the tree's "presetname" property. The button reads the label's text once
    // here and falls back to "Preset" when it is empty.
    attacher.attachToLabel (filterMainTree, presetNameId, "Preset", presetNameLabel);
    presetButton.setButtonText (presetNameLabel.getText().isNotEmpty() ? presetNameLabel.getText() : "Preset");
    // Later name changes arrive through the last branch of valueChanged.
    presetNameLabel.getTextValue().addListener (this);

    // referTo shares the caller's value source, so the caller's changes reach the listeners.
    // valueChanged relies on refersToSameSourceAs to tell the two values apart.
    canUndo.referTo (undoValue);
    canRedo.referTo (redoValue);
    canUndo.addListener (this);
    canRedo.addListener (this);
    // The current undo and redo values are not read here, so both buttons stay disabled until a
    // shared value changes.
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);

    menuButton.onClick = [this] { withEditor ([this] (auto& editor) { editor.openPluginMenu (&menuButton); }); };
    presetButton.onClick = [this]
    {
        withEditor ([this] (auto& editor) { editor.openPresetMenu (&presetButton); });
        // Puts the button back to its normal look once the editor call returns.
        presetButton.setState (juce::Button::buttonNormal);
    };
    // The argument 0 steps to the previous preset and 1 to the next, matching the "<" and ">"
    // buttons.
    prevButton.onClick = [this] { withEditor ([] (auto& editor) { editor.presetArrow (0); }); };
    nextButton.onClick = [this] { withEditor ([] (auto& editor) { editor.presetArrow (1); }); };
    saveButton.onClick = [this]
    {
        openOverWritePresetWndw();
        saveButton.setState (juce::Button::buttonNormal);
    };
    saveAsButton.onClick = [this]
    {
        withEditor ([] (auto& editor) { editor.menuItemSelected (saveAsNewItem); });
        saveAsButton.setState (juce::Button::buttonNormal);
    };
    // The argument 0 is undo and 1 is redo.
    undoButton.onClick = [this] { withEditor ([] (auto& editor) { editor.triggerUndoRedo (0); }); };
    redoButton.onClick = [this] { withEditor ([] (auto& editor) { editor.triggerUndoRedo (1); }); };
}

Vantor_MenuPanel::~Vantor_MenuPanel()
{
    presetNameLabel.getTextValue().removeListener (this);
    canUndo.removeListener (this);
    canRedo.removeListener (this);
}

void Vantor_MenuPanel::initButtons()
{
    const ButtonSpec specs[] = {
        { &Vantor_MenuPanel::versionLabel, "ver 1.1.0", "", "", true, bothEdges },
        { &Vantor_MenuPanel::spacerLabel, "----", "", "", true, bothEdges },
        { &Vantor_MenuPanel::menuButton, "Menu", "menu", "Menu", false, bothEdges },
        { &Vantor_MenuPanel::presetButton, "Preset", "preset", "Preset", false, bothEdges },
        { &Vantor_MenuPanel::prevButton, "<", "preset_left", "Previous preset", false, bothEdges },
        { &Vantor_MenuPanel::nextButton, ">", "preset_right", "Next preset", false, bothEdges },
        { &Vantor_MenuPanel::saveButton, "Save", "save", "Overwrites the existing preset", false, bothEdges },
        { &Vantor_MenuPanel::saveAsButton, "Save as", "saveas", "Saves as a new preset", false, bothEdges },
        { &Vantor_MenuPanel::undoButton, "Undo", "undo", "Undo", false, bothEdges },
        { &Vantor_MenuPanel::redoButton, "Redo", "redo", "Redo", false, bothEdges },
        { &Vantor_MenuPanel::browserButton, "Browser", "", "Opens the preset browser", false, bothEdges },
        { &Vantor_MenuPanel::productLabel, "QO-VANTOR free", "", "", true, juce::Button::ConnectedOnRight },
        { &Vantor_MenuPanel::makerLabel, "QO-Plugins", "", "", true, juce::Button::ConnectedOnLeft },
    };

    for (const auto& spec : specs)
    {
        // Resolves the table entry to this panel's member.
        auto& button = this->*spec.button;
        addAndMakeVisible (button);
        button.setLookAndFeel (&presetButtonLook.get());
        button.getProperties().set ("outlinecolor", juce::Colour (0xff161616).toString());
        button.getProperties().set ("fontsize", 0.6);
        button.setColour (juce::TextButton::buttonColourId, barColour.brighter (0.1f));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
        // The text colour when on is the bar colour, so it stands out on the light grey fill of a
        // lit button.
        button.setColour (juce::TextButton::textColourOnId, barColour);
        button.setButtonText (spec.text);
        button.setComponentID (spec.componentId);
        button.setTooltip (spec.tooltip);
        button.setConnectedEdges (spec.edges);
        if (spec.ignoresMouse)
            button.setInterceptsMouseClicks (false, false);
    }
    // Only the browser button latches on and off when clicked.
    browserButton.setClickingTogglesState (true);
}

void Vantor_MenuPanel::withEditor (const std::function<void (QOVantorAudioProcessorEditor&)>& action)
{
    if (auto* editor = findParentComponentOfClass<QOVantorAudioProcessorEditor>())
        action (*editor);
}

void Vantor_MenuPanel::valueChanged (juce::Value& value)
{
    // Any value above 0.5 counts as true. A change that comes from neither undo nor redo is the
    // preset-name label's text.
    if (value.refersToSameSourceAs (canUndo))
        undoButton.setEnabled ((double) canUndo.getValue() > 0.5);
    else if (value.refersToSameSourceAs (canRedo))
        redoButton.setEnabled ((double) canRedo.getValue() > 0.5);
    else if (const auto name = presetNameLabel.getText(); name.isNotEmpty())
        presetButton.setButtonText (name);
}

void Vantor_MenuPanel::openOverWritePresetWndw()
{
    auto* editor = findParentComponentOfClass<QOVantorAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    juce::PopupMenu menu;
    menu.setLookAndFeel (&baseLook.get());
    menu.addItem (popupIdBase, "Overwrite");
    menu.addItem (popupIdBase + 1, "Save as new");

    // The menu is anchored to a 1 by 1 area at the Save button's top-left corner on screen. For
    // example, a button 60 by 20 gives a menu at least 60 wide with items 30 tall.
    const auto screen = saveButton.getScreenPosition();
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (saveButton.getWidth())
                             .withStandardItemHeight ((int) (1.5f * (float) saveButton.getHeight()))
                             .withTargetComponent (&saveButton)
                             .withTargetScreenArea ({ screen.x, screen.y, 1, 1 })
                             .withParentComponent (editor);
    menu.showMenuAsync (options, [safeEditor = juce::Component::SafePointer<QOVantorAudioProcessorEditor> (editor)] (int result)
                        {
                            // A dismissal (0) is below the base and is ignored. 1000 becomes 0
                            // (overwrite) and 1001 becomes 1 (save as new).
                            if (safeEditor != nullptr && result >= popupIdBase)
                                safeEditor->calloutBoxButtonIsClicked (result - popupIdBase);
                        });
}

void Vantor_MenuPanel::resized()
{
    // For example, W 1000 and H 40 give m 18, e 3 and f 5, so the row starts at y 8 and is 27
    // tall.
    const auto W = getWidth(), H = getHeight();
    const auto m = juce::jmax ((int) (0.018f * (float) W), 2);
    const auto e = juce::jmin (juce::jlimit (1, 10, (int) (0.08f * (float) H)), H);
    const auto f = (int) (0.15f * (float) (H - e));
    const auto rowY = e + f;
    const auto rowH = juce::jmax (H - e - 2 * f, 0);

    // Continuing the example, the product area spans x 18 to 148 and the maker area starts at 889
    // and is 93 wide, which leaves a middle 741 wide.
    const auto productWidth = juce::jmin ((int) (0.13f * (float) W), W - 2 * m);
    const juce::Rectangle<int> productArea (m, rowY, productWidth, rowH);
    const auto middleStart = productArea.getRight();
    const auto makerWidth = juce::jmin ((int) (0.093f * (float) W), juce::jmax (W - m - middleStart, 0));
    const juce::Rectangle<int> makerArea (W - m - makerWidth, rowY, makerWidth, rowH);
    const auto middleWidth = juce::jmax (makerArea.getX() - middleStart, 0);

    // With a middle 741 wide, u is 85. The first seven widths are 85, 96, 59, 297, 32, 32 and 64,
    // which sum to 665. The last entry, "Save as", is clipped to the 76 pixels left before the
    // maker area.
    const auto u = (int) (0.115f * (float) middleWidth);
    const int widths[] = { u, (int) (1.13f * (float) u), (int) (0.7f * (float) u), (int) (3.5f * (float) u),
                           (int) (0.38f * (float) u), (int) (0.38f * (float) u), (int) (0.76f * (float) u), middleWidth };
    juce::TextButton* slotButtons[] = { &versionLabel, &spacerLabel, &menuButton, &presetButton,
                                        &prevButton, &nextButton, &saveButton, &saveAsButton };

    productLabel.setBounds (productArea);
    makerLabel.setBounds (makerArea);
    auto x = middleStart;
    for (size_t i = 0; i < std::size (slotButtons); ++i)
    {
        // A slot that no longer fits before the maker area gets empty bounds, and x stops
        // advancing.
        const auto width = juce::jmin (widths[i], makerArea.getX() - x);
        slotButtons[i]->setBounds (width > 0 ? juce::Rectangle<int> (x, rowY, width, rowH) : juce::Rectangle<int>());
        x += juce::jmax (width, 0);
    }
}
