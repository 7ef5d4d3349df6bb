/*
 * Builds the rack panel of one shaper unit on Mod_UnitPanelBase. prepareParams binds Bi, the rate
 * and knob strip, and Open to the unit tree, then hands the curve child (editorTree) to the small
 * display. Half a second later it applies the unit's power and Open state. Open's toggle Value is
 * listened to: turning it on hides the small curve, bar and Dice and asks the QoExpandedEditorHost
 * for the expanded editor; turning it off shows them again and reloads the curve. Bi's Value
 * redraws the display's middle line and lays out the rack again. Unit presets carry the curve in
 * short form as a child element.
 */
#include "panels/mod/shaper/Mod_ShaperPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/Mod_MainPanel.h"
#include "widgets/rack/QoExpandedEditorHost.h"

namespace
{
// Returns true when some property is named x, y or c followed only by digits, such as "x3" or
// "c12". A name of "x" alone or "xa" does not count.
bool hasPointValues (const juce::ValueTree& tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i).toString();
        if (name.length() > 1 && juce::String ("xyc").containsChar (name[0]) && name.substring (1).containsOnly ("0123456789"))
            return true;
    }
    return false;
}
} // namespace

Mod_ShaperPanel::Mod_ShaperPanel (ModId unit, ModDataHandler& data)
    : Mod_UnitPanelBase (unit, data), shapeDisp (unit - ModIds::firstShaper, data), posPanel (data, unit - ModIds::firstShaper),
      unitIndex (unit - ModIds::firstShaper)
{
    dispBackdrop.setFill (colorTheme->displayBgColor);
    // The backdrop lets clicks pass to whatever lies under it.
    dispBackdrop.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (dispBackdrop);
    addAndMakeVisible (ctrlPanel);
    addAndMakeVisible (shapeDisp);
    addAndMakeVisible (posPanel);

    addAndMakeVisible (openButton);
    ModPanelWidgets::setUpTextToggle (openButton, control ("w0"), *colorTheme, lfoButtonLook.get());
    QoLookProps::writeColour (openButton, QoPropKey::outlineColor, juce::Colour (0x00000000));
    addAndMakeVisible (biButton);
    ModPanelWidgets::setUpTextToggle (biButton, control ("c0"), *colorTheme, lfoButtonLook.get());
    biButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
    biButton.setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
    biButton.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
    biButton.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);

    addAndMakeVisible (diceButton);
    diceButton.setButtonText ("Dice");
    diceButton.setLookAndFeel (&diceButtonLook.get());
    diceButton.getProperties().set (QoPropKey::fontSize, 0.7f);
    diceButton.getProperties().set (QoPropKey::svg, 1);
    QoLookProps::writeColour (diceButton, QoPropKey::outlineColor, juce::Colour (0x00000000));
    diceButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->unitBodyColor);
    diceButton.setColour (juce::TextButton::buttonColourId, colorTheme->unitBodyColor);
    diceButton.setColour (juce::TextButton::textColourOffId, colorTheme->shaperColor.darker (0.2f));
    diceButton.setColour (juce::TextButton::textColourOnId, colorTheme->shaperColor.brighter (0.8f));
    diceButton.setTooltip ("Left click: randomize, Right click: initialize");
    // A right click (rightClicked == 1) resets to the default curve. Any other click draws a
    // random one.
    diceButton.onClick = [this] { shapeDisp.trigRndRst (diceButton.rightClicked == 1 ? 1 : 0); };
}

Mod_ShaperPanel::~Mod_ShaperPanel()
{
    openButton.getToggleStateValue().removeListener (this);
    biButton.getToggleStateValue().removeListener (this);
    // The cast gives the list one element type.
    for (auto* button : { &openButton, &biButton, (juce::TextButton*) &diceButton })
        button->setLookAndFeel (nullptr);
}

void Mod_ShaperPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);

    attachToggle (biButton, "c0");
    biButton.getToggleStateValue().addListener (this);
    attachRateCtrl (ctrlPanel.rateCtrlPanel, Mod_ShaperCtrlPanel::maxRateHz);
    ctrlPanel.prepareParams (unitTree, paramAttacher, head);
    attachToggle (openButton, "w0");
    openButton.getToggleStateValue().addListener (this);

    curveTree = std::make_unique<ShaperCurveTree> (head);
    editorTree = ShaperCurveTree::findOrAppend (unitTree);
    shapeDisp.prepareParams (editorTree, paramAttacher, head);

    // The SafePointer makes the delayed call do nothing if the panel has been deleted in the
    // meantime.
    juce::Timer::callAfterDelay (stateFollowDelayMs,
                                 [safeThis = juce::Component::SafePointer<Mod_ShaperPanel> (this)]
                                 {
                                     if (safeThis == nullptr)
                                         return;
                                     safeThis->onoffButtonStateChange();
                                     safeThis->advButtonClicked();
                                 });
    // The middle line is set straight away to match Bi; it does not wait for the delayed call.
    bipolarStateChanged();
}

void Mod_ShaperPanel::initialize()
{
    // An open expanded editor is closed before anything is reset.
    if (openButton.getToggleState())
        if (auto* mainPanel = findParentComponentOfClass<QoExpandedEditorHost>())
            mainPanel->closeShaperAdvPanel();

    Mod_UnitPanelBase::initialize();
    // The curve is part of the same undo step.
    shapeDisp.initialize (undoManager);
}

juce::XmlElement Mod_ShaperPanel::getXmlStateForSaveingPreset (const juce::String& presetName)
{
    auto preset = Mod_UnitPanelBase::getXmlStateForSaveingPreset (presetName);
    // The curve is added only after prepareParams has created curveTree and set editorTree.
    // Otherwise the preset holds the base state alone.
    if (curveTree != nullptr && editorTree.isValid())
        preset.addChildElement (ShaperCurveTree::toShortForm (curveTree->read (editorTree)).createXml().release());
    return preset;
}

void Mod_ShaperPanel::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    const auto child = preset.getChildWithName (ShaperCurveTree::type);
    const auto& source = child.isValid() ? child : preset;
    // Besides the unprepared case, a source with no point properties also leaves the curve
    // untouched.
    if (curveTree == nullptr || ! editorTree.isValid() || ! hasPointValues (source))
        return;

    {
        // Everything inside this scope is recorded as one undo step.
        const QoUndoSteps::ScopedStep step (undoSteps);
        curveTree->write (editorTree, ShaperCurveTree::readShortForm (source), undoManager);
    }

    // The expanded editor, when open, is told that the curve changed under it.
    if (openButton.getToggleState())
    {
        if (auto* mainPanel = findParentComponentOfClass<QoExpandedEditorHost>())
            mainPanel->shaperPresetChanged();
    }
    shapeDisp.loadStateFromTree();
}

void Mod_ShaperPanel::advButtonClicked()
{
    const bool open = openButton.getToggleState();
    for (auto* c : { (juce::Component*) &shapeDisp, (juce::Component*) &posPanel, (juce::Component*) &diceButton })
        c->setVisible (! open);
    if (! open)
        shapeDisp.loadStateFromTree();

    if (auto* mainPanel = findParentComponentOfClass<QoExpandedEditorHost>())
    {
        if (open)
            mainPanel->openShaperAdvPanel (modId, unitTree.createCopy());
        else
            mainPanel->closeShaperAdvPanel();
    }
}

void Mod_ShaperPanel::closeAdvPanel()
{
    if (! openButton.getToggleState())
        return;
    if (auto* mainPanel = findParentComponentOfClass<QoExpandedEditorHost>())
        mainPanel->closeShaperAdvPanel();
}

void Mod_ShaperPanel::valueChanged (juce::Value& value)
{
    // Open and Bi are the two Values this panel listens to, so anything other than Open is Bi.
    if (value.refersToSameSourceAs (openButton.getToggleStateValue()))
    {
        advButtonClicked();
        return;
    }
    // Bi, clicked or undone: the middle line follows, and the rack lays out again.
    bipolarStateChanged();
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        rack->resized();
}

void Mod_ShaperPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    // Dice stays usable: a curve can be drawn for a unit that is off.
    for (auto* c : { (juce::Component*) &shapeDisp, (juce::Component*) &openButton, (juce::Component*) &biButton, (juce::Component*) &ctrlPanel,
                     (juce::Component*) &posPanel, (juce::Component*) &ctrlSeqTarget })
        c->setEnabled (on);
}

void Mod_ShaperPanel::resized()
{
    resizedGlobalItems();
    // A minimised panel shows only the shared header items.
    if (isMinimised())
        return;

    const auto body = getBodyArea();
    const int X = body.getX(), Y = body.getY(), W = body.getWidth(), H = body.getHeight();

    // The margin is 3.5% of the body height, clamped to 1..12. For a 300x200 body at the origin, m
    // = 7 and the top half is a = 94 tall.
    const int m = juce::jlimit (1, 12, (int) (0.035f * (float) H));
    const int x0 = X + m;
    const int iw = juce::jmax (W - 2 * m, 0);
    const int bottom = Y + H - 1;
    const int y0 = juce::jmin (Y + m, bottom);
    const int rest = bottom - y0;

    const int a = juce::jmin ((int) (0.49f * (float) rest), rest);
    const int y1 = y0 + a;

    const int b = juce::jmin ((int) (0.16f * (float) iw), iw);
    const int c = juce::jmin (juce::jlimit (1, 8, (int) (0.13f * (float) b)), b);
    const int d = (int) (0.28f * (float) a);
    const int e = (int) (0.08f * (float) a);
    // Open, Dice and Bi are stacked as three rows of d = 26 with gaps of e = 7, centred in the top
    // half. Open lands at (253, 8, 40, 26).
    const int yb = y0 + (a - 3 * d - 2 * e) / 2;
    const int bx = x0 + iw - b + c;

    openButton.setBounds (bx, yb, b - c, d);
    diceButton.setBounds (bx, yb + d + e, b - c, d);
    const int f = (int) (0.15f * (float) d);
    const int g = (int) (0.12f * (float) (b - c));
    // Bi is inset 12% on each side and starts 15% of a row lower: (257, 77, 32, 23).
    biButton.setBounds (bx + g, yb + 2 * d + 2 * e + f, juce::jmax (b - c - 2 * g, 0), juce::jmax (d - f, 0));

    const juce::Rectangle<float> backdrop ((float) x0, (float) y0, (float) (iw - b), (float) a);
    juce::Path backdropPath;
    backdropPath.addRoundedRectangle (backdrop, 2.0f);
    dispBackdrop.setPath (backdropPath);

    const auto inner = backdrop.toNearestInt().reduced (1);
    const int xr = inner.getX(), yr = inner.getY();
    const int wr = juce::jmax (inner.getWidth(), 0), hr = juce::jmax (inner.getHeight(), 0);
    // The bar height is at least 6 px but never more than the inner height. Here the display gets
    // (8, 8, 239, 86) and the bar gets (14, 95, 227, 5).
    const int q = juce::jmin (juce::jmax ((int) (0.015f * (float) hr), 5) + 1, hr);
    shapeDisp.setBounds (xr, yr, wr, hr - q);
    const int s = (int) (0.07f * (float) (hr - q));
    const int z = q > 0 ? 1 : q;
    posPanel.setBounds (xr + s, yr + hr - q + z, juce::jmax (wr - 2 * s, 0), juce::jmax (q - z, 0));

    const int g2 = juce::jmin ((int) (0.04f * (float) a), rest - a);
    // The control strip fills the bottom half below a 4% gap: (7, 104, 286, 95).
    ctrlPanel.setBounds (x0, y1 + g2, iw, rest - a - g2);
}
