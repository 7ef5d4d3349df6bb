/*
 * Gives every modulation unit panel its shared behaviour. The constructor reads the kind's style
 * and control table for the title, colour, width and preset extension, and wires the power and
 * minimise buttons. prepareParams then adopts or appends the unit's tree in the rack tree and
 * binds the header. The attach helpers bind subclass controls to head plus a suffix from the table
 * rows, so they need prepareParams to have stored the attacher first. Reordering, minimise and
 * deletion go through the enclosing Mod_CenterContent.
 */
#include "panels/mod/Mod_UnitPanelBase.h"

#include "engine/mod/ModSrcHandler.h"
#include "panels/mod/Mod_CenterContent.h"
#include "panels/mod/Mod_UnitKindStyle.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoDragDescription.h"
#include "widgets/controls/RateCtrlPanel.h"
#include "widgets/presets/UnitPresetDocument.h"

namespace
{
constexpr int powerFollowDelayMs = 100;
} // namespace

Mod_UnitPanelBase::Mod_UnitPanelBase (ModId unit, ModDataHandler& data)
    : modId (unit), kind (ModIds::kindOf (unit)), controls (ModUnitControls::of (kind)), modData (data)
{
    // Construction assumes an id that names a rack unit; the factory checks this before building.
    jassert (QoDragDescription::isModRackUnit (unit));
    const auto& theme = *colorTheme;
    const auto& style = Mod_UnitKindStyle::of (kind);

    initPowerButton (powerButton, "Power", theme.unitButtonOnColor, theme.unitButtonColor, theme.unitButtonTextOnColor, theme.unitButtonTextOffColor);
    powerButton.onClick = [this] { applyPowerNow(); };

    initShowHideButton (minimiseButton, "Minimize", theme.unitButtonOnColor, theme.unitButtonColor, theme.unitButtonTextOnColor, theme.unitButtonTextOffColor);
    // A click, however quick, and a keyboard activation are one rack action: the toggle
    // and the rack-order string flip together in one undo step.
    minimiseButton.setClickingTogglesState (false);
    minimiseButton.onClick = [this]
    {
        if (auto* content = findParentComponentOfClass<Mod_CenterContent>())
            content->toggleMinimised (modId);
    };

    for (const auto* name : { "a0", "b0", "z0", "z1" })
        excludedNames.push_back (name);
    controls.appendExcluded (excludedNames);

    head = treeTypeOf (unit);
    // The unit tree starts empty, with the head as its type; prepareParams swaps in the tree
    // already in the rack tree when one is found.
    unitTree = juce::ValueTree (head);
    widthFactor = style.widthFactor;
    presetsEnabled = style.offersPresets;
    setPresetExtension (style.presetExtension);
    headerColour = (theme.*style.themeColour).darker (style.darkenBy);
    initLabel (titleLabel, Mod_UnitKindStyle::titleFor (unit), headerColour, theme.unitTitleTextColor, style.titleFontSize);
    updateSideWidgetBgColor();
}

Mod_UnitPanelBase::~Mod_UnitPanelBase() = default;

juce::String Mod_UnitPanelBase::treeTypeOf (ModId unit)
{
    const juce::SharedResourcePointer<ParamHeadHandler> heads;
    // For a macro unit the index passed is 4 * unit - 120, so consecutive macro ids land four
    // heads apart; every other unit passes its own id.
    return heads->getModParamHead (ModIds::kindOf (unit) == ModKind::macro ? 4 * unit - 120 : unit);
}

void Mod_UnitPanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    attacher = &paramAttacher;
    undoManager = paramAttacher.paramUndoManager;
    undoSteps = paramAttacher.undoSteps;

    const juce::SharedResourcePointer<ModSrcHandler> names;
    dragHandle.sourceName = names->sourceNames[modId];

    const auto existing = rackTree.getChildWithName (head);
    if (existing.isValid())
        unitTree = existing;
    else if (rackTree.isValid())
        rackTree.appendChild (unitTree, appendTreeWithUndo ? undoManager : nullptr);

    auto powerId = paramId ("a0"), minimiseId = paramId ("z0");
    paramAttacher.attachToButton (unitTree, powerId, true, powerButton, true);
    paramAttacher.attachToButton (unitTree, minimiseId, false, minimiseButton, true);

    ctrlSeqTarget.prepareParams (unitTree, paramAttacher, paramId ("0"));

    followPowerFrom (powerFollowDelayMs);
    syncValueTreeNotifyListeners (unitTree, rackTree);
}

bool Mod_UnitPanelBase::resizedGlobalItemsWithDisplay (juce::Component& display)
{
    resizedGlobalItems();
    display.setEnabled (! isMinimised() && isUnitOn());
    return ! isMinimised();
}

juce::Rectangle<int> Mod_UnitPanelBase::getBodyInsideMargin (float marginFactor) const
{
    const auto body = getBodyArea();
    // Example: a body 100 px tall with factor 0.03 gives m = 3 on each side; top is clamped to the
    // last row, so the height never goes negative.
    const int m = juce::jlimit (1, 12, (int) (marginFactor * (float) body.getHeight()));
    const int bottom = body.getBottom() - 1;
    const int top = juce::jmin (body.getY() + m, bottom);
    return { body.getX() + m, top, juce::jmax (body.getWidth() - 2 * m, 0), bottom - top };
}

// What shows around the rounded frame is the rack behind it.
void Mod_UnitPanelBase::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->rackBgColor);
}

void Mod_UnitPanelBase::attachSlider (juce::Slider& slider, const juce::String& suffix)
{
    jassert (attacher != nullptr); // bind in prepareParams, after the base's
    // Without prepareParams there is no attacher, so once the assertion is compiled out the
    // binding is skipped.
    if (attacher == nullptr)
        return;
    const auto& row = control (suffix);
    auto id = paramId (suffix);
    attacher->attachToSlider (unitTree, id, row.defaultValue, { row.low, row.high, row.interval }, slider);
    // After the binding, so the table's text wins.
    if (row.text.rule != UnitValueText::Rule::none)
        slider.textFromValueFunction = [text = row.text] (double v) { return text.format (v); };
}

void Mod_UnitPanelBase::attachToggle (juce::TextButton& button, const juce::String& suffix)
{
    jassert (attacher != nullptr);
    if (attacher == nullptr)
        return;
    auto id = paramId (suffix);
    // The toggle defaults to on whenever the table's default for the suffix is nonzero.
    attacher->attachToButton (unitTree, id, controls.defaultFor (suffix) != 0.0, button, true);
}

void Mod_UnitPanelBase::attachRateCtrl (RateCtrlPanel& rateCtrl, float maxRateHz)
{
    jassert (attacher != nullptr);
    if (attacher == nullptr)
        return;
    // The sync, division and free-rate defaults come from the table rows "h0", "j0" and "k0";
    // maxRateHz is passed through unchanged.
    rateCtrl.prepareParams (unitTree, *attacher, head, controls.defaultFor ("h0") != 0.0, (int) controls.defaultFor ("j0"),
                            maxRateHz, (float) controls.defaultFor ("k0"));
}

void Mod_UnitPanelBase::initialize()
{
    // Each write goes through undoManager, so a reset is undoable; before prepareParams the
    // manager is null and the writes are not recorded.
    controls.forEachDefault ([this] (const juce::String& key, double value) { unitTree.setProperty (paramId (key), value, undoManager); });
}

void Mod_UnitPanelBase::setMinimised (bool minimised) { minimiseButton.setToggleState (minimised, juce::dontSendNotification); }

bool Mod_UnitPanelBase::canAcceptDragSrc (const SourceDetails& details)
{
    // A negative index from modRackUnitToMove rejects the drag, as does a drag from another
    // editor.
    return QoDragDescription::isFromSameEditor (details, *this) && QoDragDescription::modRackUnitToMove (details.description.toString(), modId) >= 0;
}

void Mod_UnitPanelBase::unitPaelIsDropped (const SourceDetails& details)
{
    const auto dragged = QoDragDescription::modRackUnitToMove (details.description.toString(), modId);
    if (dragged < 0)
        return;
    if (auto* content = findParentComponentOfClass<Mod_CenterContent>())
        content->unitOrderChanged (dragged, modId);
}

juce::XmlElement Mod_UnitPanelBase::getXmlStateForSaveingPreset (const juce::String& presetName) { return UnitPresetDocument::write (unitTree, presetName); }

void Mod_UnitPanelBase::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    // One step, whether the unit's menu or its editor's preset bar loads it.
    const QoUndoSteps::ScopedStep step (undoSteps);
    UnitPresetDocument::apply (
        preset, unitTree, head, excludedNames, [this] (const juce::String& suffix) { return controls.rangeFor (suffix, (double) ModIds::numSources); },
        undoManager);
}

juce::String Mod_UnitPanelBase::getPresetFolderPath()
{
    auto* manager = getPresetManager();
    // Empty when no preset manager is found.
    return manager != nullptr ? manager->getPresetFolderPath() : juce::String();
}

void Mod_UnitPanelBase::deleteThisModule()
{
    // The callback copies modId rather than using this, since the panel may be gone by the time it
    // runs.
    callParentLater<Mod_CenterContent> ([unit = modId] (Mod_CenterContent& content) { content.deleteModule (unit, true); });
}
