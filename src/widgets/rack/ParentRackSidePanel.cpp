/*
 * Builds the strip beside a rack: a power toggle, a vertical MOD label and a menu button.
 * QoParamAttacher binds the toggle to a tree property. After powerFollowDelayMs the panel applies
 * that property and then follows every change to it, applying each through the enclosing
 * QoRackHost. Menu choices go to the same host, looked up when the result arrives, so outside a
 * rack they do nothing.
 */
#include "widgets/rack/ParentRackSidePanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/rack/QoRackHost.h"

ParentRackSidePanel::ParentRackSidePanel()
{
    const auto& theme = *colorTheme;
    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff808080));
    // The separator is only drawn, so clicks pass through it to the buttons.
    separator.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (label);
    label.setLookAndFeel (labelLook);
    label.setText ("MOD", juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false);
    label.setColour (juce::Label::backgroundColourId, theme.rackBgColor);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
    QoLookProps::writeColour (label, QoPropKey::bgColor, theme.rackBgColor);
    label.getProperties().set (QoPropKey::fontSize, 0.95);
    label.getProperties().set (QoPropKey::fontFace, "SemiBold");

    // Both buttons share the icon look, and the svg name and scale go through component
    // properties. The on colour differs from the off colour, so the toggle shows its state.
    const auto setUp = [this, &theme] (juce::TextButton& button, const char* svg, const char* tooltip)
    {
        addAndMakeVisible (button);
        button.getProperties().set (QoPropKey::svgName, svg);
        button.getProperties().set (QoPropKey::scale, 0.85);
        button.setLookAndFeel (buttonLook);
        button.setTooltip (tooltip);
        button.setColour (juce::TextButton::buttonOnColourId, theme.unitBodyColor);
        button.setColour (juce::TextButton::buttonColourId, theme.rackBgColor);
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    };
    setUp (powerButton, "power", "Modulation rack on/off");
    setUp (menuButton, "menu", "Opens the modulation rack menu");

    // Listening to the toggle's Value also catches changes written without a click, which
    // valueChanged then applies.
    powerButton.getToggleStateValue().addListener (this);
    powerButton.setClickingTogglesState (true);
    // Runs after setUp, so it overrides the 0.85 scale for the menu button only.
    menuButton.getProperties().set (QoPropKey::scale, 0.88);
    menuButton.onClick = [this] { openMenu(); };
}

ParentRackSidePanel::~ParentRackSidePanel()
{
    powerButton.getToggleStateValue().removeListener (this);
    for (auto* button : { &powerButton, &menuButton })
        button->setLookAndFeel (nullptr);
    label.setLookAndFeel (nullptr);
}

void ParentRackSidePanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher, juce::String id, bool defaultOn)
{
    juce::Identifier property (id);
    // The defaultOn value and the true flag go to the attacher, which links the toggle to the
    // property.
    attacher.attachToButton (rackTree, property, defaultOn, powerButton, true);
    powerButton.onClick = [this] { pwrButtonClicked(); };
    // Until this fires, followsPower stays false and valueChanged ignores changes. When it fires,
    // the current state is applied even if unchanged. The weak reference skips the call if the
    // panel was destroyed within the 800 ms.
    juce::Timer::callAfterDelay (powerFollowDelayMs,
                                 [weak = juce::WeakReference<ParentRackSidePanel> (this)]
                                 {
                                     if (weak == nullptr)
                                         return;
                                     weak->followsPower = true;
                                     weak->pwrButtonClicked();
                                 });
}

void ParentRackSidePanel::valueChanged (juce::Value&)
{
    // Once the stored power is applied, the rack follows every change of the property: an
    // undo, a redo or a load moves the toggle without a click.
    if (followsPower && powerButton.getToggleState() != appliedPower)
        pwrButtonClicked();
}

void ParentRackSidePanel::pwrButtonClicked()
{
    // Recorded even when there is no QoRackHost parent, so a later change back to this state is
    // still compared correctly.
    appliedPower = powerButton.getToggleState();
    if (auto* rack = findParentComponentOfClass<QoRackHost>())
        rack->applyRackPower();
}

juce::PopupMenu ParentRackSidePanel::buildMenu()
{
    juce::PopupMenu menu;
    menu.addItem (minimizeAllId, "Minimize All");
    menu.addItem (unminimizeAllId, "Unminimize All");
    menu.addSeparator();
    menu.addItem (deleteAllId, "Delete All");
    return menu;
}

void ParentRackSidePanel::openMenu()
{
    auto* editor = QoEditorHost::findEditorFor (*this);
    // An editor of zero size would give zero menu sizes, so no menu opens then. A 1000 by 600
    // editor gives a minimum width of 60 and an item height of 19 (0.033 × 600 = 19.8, truncated).
    if (editor != nullptr && editor->getWidth() >= 1 && editor->getHeight() >= 1)
    {
        auto menu = buildMenu();
        menu.setLookAndFeel (menuLook);
        const auto options = juce::PopupMenu::Options()
                                 .withMinimumWidth ((int) ((float) editor->getWidth() * 0.06f))
                                 .withStandardItemHeight ((int) ((float) editor->getHeight() * 0.033f))
                                 .withMaximumNumColumns (16)
                                 .withTargetComponent (&menuButton)
                                 .withParentComponent (editor);
        // The result arrives later, so a SafePointer drops it if the panel was destroyed
        // meanwhile.
        menu.showMenuAsync (options,
                            [safe = juce::Component::SafePointer<ParentRackSidePanel> (this)] (int result)
                            {
                                if (safe != nullptr)
                                    safe->menuResult (result);
                            });
    }
    menuButton.setState (juce::Button::buttonNormal);
}

void ParentRackSidePanel::menuResult (int result)
{
    auto* rack = findParentComponentOfClass<QoRackHost>();
    if (rack == nullptr)
        return;
    // Subtracting minimizeAllId maps Minimize All to 0 and Unminimize All to 1, the openAll values
    // the host expects. A dismissed menu returns 0 and matches nothing.
    if (result == minimizeAllId || result == unminimizeAllId)
        rack->trigMinMaxUnitPanels (result - minimizeAllId);
    else if (result == deleteAllId)
        rack->deleteAllUnitsAsOneStep();
}

void ParentRackSidePanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->rackBgColor); }

void ParentRackSidePanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The margin is 5 % of the width capped at 10, or 1 below a width of 20. A 40 by 400 panel
    // gives m = 2 and r = (2, 2, 36, 396).
    const auto m = w >= 20.0f ? juce::jmin (0.05f * w, 10.0f) : 1.0f;
    const juce::Rectangle<float> r { m, m, juce::jmax (w - 2.0f * m, 0.0f), juce::jmax (h - 2.0f * m, 0.0f) };

    juce::Path line;
    // A 1 px line along r's right edge, stroked into the separator's path.
    line.addRectangle (r.getX() + r.getWidth() - 1.0f, r.getY(), 1.0f, r.getHeight());
    separatorPath.clear();
    juce::PathStrokeType (1.0f).createStrokedPath (separatorPath, line);
    separator.setPath (separatorPath);

    // The right gap is 15 % of r's width capped at 8, or 1 when r is narrower than 6.67. With r 36
    // wide: s = 5.4, W = 29, H = 394, p = 11, left = 3, top = 14, H2 = 372.
    auto s = r.getWidth() >= 6.6666665f ? juce::jmin (8.0f, 0.15f * r.getWidth()) : 1.0f;
    s = juce::jmin (s, r.getWidth());
    const auto W = juce::jmax (juce::roundToInt (r.getWidth() - s) - 2, 0);
    const auto H = juce::jmax (juce::roundToInt (r.getHeight()) - 2, 0);
    const auto p = juce::jlimit (1, 12, (int) ((float) H * 0.03f));
    const auto left = juce::roundToInt (r.getX()) + 1;
    const auto top = juce::roundToInt (r.getY()) + 1 + p;
    const auto H2 = juce::jmax (H - 2 * p, 0);

    // The power button takes an S-tall block at the top, and the menu button an equal block at the
    // bottom. The label fills the space between. In the example, S = 29, the menu top is 357, and
    // the label spans 44 to 356 (312 tall).
    const auto S = juce::jmin (W, H2);
    powerButton.setBounds (left, top, W, S);
    const auto rest = H2 - S;
    const auto S2 = juce::jmin (S, rest);
    menuButton.setBounds (left, top + H2 - S2, W, S2);
    label.setBounds (left, top + S + 1, W, juce::jmax (rest - S2 - 2, 0));
}
