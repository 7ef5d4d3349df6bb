/*
 * Builds the expanded curve editor for one shaper unit and lays it out. The constructor only
 * creates and styles the children. prepareParams must follow, with the unit's tree, to bind the
 * edit panel, the Close toggle and the add/delete switch through the parameter head looked up from
 * the ModId. Preset saving, loading and the preset bar's commands are handed straight to the edit
 * panel. Each change of the switch is copied into editPanel.addMode, so the edit panel always uses
 * the mode the switch shows.
 */
#include "panels/mod/curveeditor/Shaper_AdvancedPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/rack/QoExpandedEditorHost.h"

// Both sub-panels take the unit's offset from ModIds::firstShaper, so the first shaper unit is
// index 0.
Shaper_AdvancedPanel::Shaper_AdvancedPanel (ModId id, ModDataHandler& modData)
    : editPanel (modData, *this), posPanel (modData, id - ModIds::firstShaper), modId (id), paramHead (headHandler->getModParamHead (id))
{
    addAndMakeVisible (posPanel);
    addAndMakeVisible (addDelOption);

    addAndMakeVisible (infoLabel);
    infoLabel.setLookAndFeel (&labelLook.get());
    // The text continues the switch's button caption to its left, as in "Right-click to add/delete
    // a control point".
    infoLabel.setText ("to add/delete a control point. You can't delete the first one.", juce::dontSendNotification);
    infoLabel.setJustificationType (juce::Justification::centredLeft);
    infoLabel.setEditable (false);
    infoLabel.setColour (juce::Label::backgroundColourId, colorTheme->displayBgColor);
    infoLabel.setColour (juce::Label::textColourId, colorTheme->labelTextColor);
    QoLookProps::writeColour (infoLabel, QoPropKey::bgColor, colorTheme->displayBgColor);
    infoLabel.getProperties().set (QoPropKey::fontSize, 0.8f);
    infoLabel.getProperties().set (QoPropKey::fontFace, "Regular");

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (&buttonLook.get());
    closeButton.setClickingTogglesState (true);
    closeButton.setTooltip ("Closes the editor");
    QoLookProps::writeColour (closeButton, QoPropKey::outlineColor, juce::Colour (0x00505050));
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00101010));
    closeButton.setColour (juce::TextButton::buttonColourId, colorTheme->displayBgColor);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));

    addAndMakeVisible (editPanel);
    addAndMakeVisible (ctrlPanel);
    ctrlPanel.setFileExtension (".mshpr");
}

Shaper_AdvancedPanel::~Shaper_AdvancedPanel()
{
    // The shared look members are declared after these widgets, so they are destroyed first; the
    // widgets must drop their pointers to them here.
    infoLabel.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
}

void Shaper_AdvancedPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher)
{
    editPanel.setUndo (attacher.paramUndoManager, attacher.undoSteps);
    // The shaper index is clamped to 0..3 before the edit panel uses it. For example, an id five
    // past firstShaper still gives 3.
    editPanel.prepareParams (unitTree, juce::jlimit (0, 3, modId - ModIds::firstShaper), paramHead);

    juce::Identifier openId (paramHead + "w0");
    // The Close toggle is bound to the same "w0" property that the rack panel's Open button uses.
    // Toggling it here therefore changes that unit's Open state.
    attacher.attachToButton (unitTree, openId, false, closeButton, true);
    closeButton.onClick = [this]
    {
        // Outside a QoExpandedEditorHost the lookup yields null and a click only flips the toggle.
        if (auto* mainPanel = findParentComponentOfClass<QoExpandedEditorHost>())
            mainPanel->closeShaperAdvPanel();
    };

    addDelOption.prepareParams (unitTree, attacher, paramHead + "v0");
    // The mode is copied once after binding, so the edit panel starts with the stored mode rather
    // than the switch's default.
    editPanel.addMode = addDelOption.value;
}

void Shaper_AdvancedPanel::handleCtrlPanelCommand (int command) { editPanel.trigRndRstStepSeq (command); }

juce::XmlElement Shaper_AdvancedPanel::getXmlStateForSaveingPreset (const juce::String& presetName)
{
    return editPanel.getXmlStateForSaveingPreset (presetName);
}

void Shaper_AdvancedPanel::loadEditorPreset (const juce::ValueTree& presetRoot)
{
    const auto curve = presetRoot.getChildWithName (ShaperCurveTree::type);
    // A unit preset keeps the curve in a ShaperCurveTree::type child. Without that child the root
    // itself is taken as the curve.
    editPanel.loadStateFromVt (curve.isValid() ? curve : presetRoot);
}

// The synchronous notification means the bound property and the button's click handling have run
// before this returns.
void Shaper_AdvancedPanel::closeAdvPanel() { closeButton.setToggleState (false, juce::sendNotificationSync); }

void Shaper_AdvancedPanel::addDelOptButtonChanged() { editPanel.addMode = addDelOption.value; }

void Shaper_AdvancedPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void Shaper_AdvancedPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // The margin is 4% of the height, clamped to 1..18. For a 1000x500 panel it is 18, so y1 = 19
    // and h1 = 480.
    const int m = juce::jlimit (1, 18, (int) (0.04f * (float) H));
    const int contentW = juce::jmax (W - 2 * m, 0), contentH = juce::jmax (H - 2, 0);
    const int strip = juce::jmin (m, contentH);
    const int y1 = 1 + strip, h1 = contentH - strip;

    // The right column takes 13% of the content width: 125 of 964, which leaves lw = 839 for the
    // editor.
    const int columnW = juce::jmin ((int) (0.13f * (float) contentW), contentW);
    const int columnGap = juce::jmin (m / 2, columnW);
    const int cw = columnW - columnGap;
    const int columnX = m + contentW - columnW + columnGap;
    const int lw = contentW - columnW;

    // The Close button's height is derived from the column width: bh = 32 and bh2 = 14. It is
    // placed d = 5 in from the bottom-right corner, at (981, 481, 14, 14).
    const int bh = juce::jmin ((int) (0.28f * (float) cw), h1);
    const int bh2 = bh - juce::jmin (m, bh);
    const int s = juce::jmin (bh2, cw);
    const int d = (int) (0.4f * (float) bh2);
    closeButton.setBounds (W - s - d, H - bh2 - d, s, bh2);

    // The preset bar fills the column below a 5% top gap. In the example that is (866, 41, 116,
    // 424).
    const int rem = h1 - bh;
    const int t = juce::jmin ((int) (0.05f * (float) rem), rem);
    const int r = juce::jmin ((int) (0.18f * (float) bh2), rem - t);
    ctrlPanel.setBounds (columnX, y1 + t, cw, rem - t - r);

    // The bottom strip is 6% of h1 (28 px), with the switch taking the first 20% of lw. In the
    // example the switch is at (18, 471, 167, 28) and the text at (196, 471, 661, 28).
    const int ob = juce::jmin ((int) (0.06f * (float) h1), h1);
    const int stripTop = H - 1 - ob;
    const int ow = juce::jmin ((int) (0.2f * (float) lw), lw);
    const int textGap = juce::jmin ((int) (0.4f * (float) ob), lw - ow);
    addDelOption.setBounds (m, stripTop, ow, ob);
    infoLabel.setBounds (m + ow + textGap, stripTop, juce::jmax (lw - ow - textGap, 0), ob);

    const int above = juce::jmax (stripTop - y1, 0);
    // A gap of 2% of H (clamped to 1..12) is left above the strip. The bar height ph is at least
    // 6, so the editor gets 442 - 7 = 435 px.
    const int eh = above - juce::jmin (juce::jlimit (1, 12, (int) (0.02f * (float) H)), above);
    const int ph = juce::jmin (juce::jmax ((int) (0.015f * (float) eh), 5) + 1, eh);
    editPanel.setBounds (m, y1, lw, eh - ph);
    // The bar spans exactly the edit panel's drawing area.
    const int a = juce::jmax ((int) (0.031f * (float) (eh - ph)), 2);
    const int barGap = juce::jmin (1, ph);
    // The bar starts one pixel under the editor and is inset by a = 13 on each side, giving (31,
    // 455, 813, 6).
    posPanel.setBounds (m + a, y1 + eh - ph + barGap, juce::jmax (lw - 2 * a, 0), juce::jmax (ph - barGap, 0));
}
