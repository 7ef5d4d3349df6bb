/*
 * Carries what every effect-unit panel shares: the unit's parameter head and tree, the header's
 * power and minimise toggles, unit presets and reordering by drag and drop. The constructor takes
 * the head from ParamHeadHandler and starts unitTree as a fresh tree with that name. prepareParams
 * adopts the rack's stored tree of that name if one exists. It then binds the header, the derived
 * panel's controls and the lane, in that order. Reordering, deletion and delayed saves all go to
 * the FX_CenterContent parent.
 */
#include "panels/fx/FX_UnitPanelBase.h"

#include "panels/fx/FX_CenterContent.h"
#include "panels/fx/FX_MainPanel.h"
#include "panels/fx/FX_PanelRegistry.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoDragDescription.h"
#include "widgets/presets/UnitPresetDocument.h"

// paramHeads is declared before paramHead, so it is ready for getFxParamHead. Naming unitTree by
// the head lets prepareParams find a stored copy with getChildWithName.
FX_UnitPanelBase::FX_UnitPanelBase (FxId id, FxDataHandler& data) : fxId (id), paramHead (paramHeads->getFxParamHead (id)), fxData (data), unitTree (paramHead)
{
    jassert (FxIds::isValid (id));
    const auto& theme = *colorTheme;

    // Effect units carry no modulation source to drag.
    dragHandle.setVisible (false);
    // The handle is both hidden and disabled, so it can't start a drag.
    dragHandle.setEnabled (false);
    bodyColour = theme.fxBodyColor;

    initPowerButton (powerButton, "Power", theme.unitButtonOnColor, theme.unitButtonColor, theme.unitButtonTextOnColor, theme.unitButtonTextOffColor);

    initShowHideButton (minimiseButton, "Minimize", theme.unitButtonOnColor, theme.unitButtonColor, theme.unitButtonTextOnColor, theme.unitButtonTextOffColor);
    // A minimise click is one undo step: the toggle starts it, the rack-order string it
    // changes (saved a moment later) joins it.
    minimiseButton.onClick = [this]
    {
        if (auto* rack = findParentComponentOfClass<FX_MainPanel>())
        {
            // The rack re-lays out because minimising changes this unit's height. It then moves
            // the view to this unit.
            rack->resized();
            rack->updateViewPosForNewUnit (fxId);
        }
        if (auto* content = findParentComponentOfClass<FX_CenterContent>())
            content->scheduleRackSave (minimiseSaveDelayMs);
    };

    // These keys go to UnitPresetDocument::apply as excludedNames, so a preset load leaves power
    // (a0) and minimise (z0) as they are, along with b0 and z1.
    for (const auto* key : { "a0", "b0", "z0", "z1" })
        excludedNames.push_back (key);

    const auto& kind = FX_PanelKind::of (id);
    setPresetExtension (kind.presetExtension);
    widthFactor = kind.widthFactor;
}

FX_UnitPanelBase::~FX_UnitPanelBase() = default;

void FX_UnitPanelBase::setTitle (float fontSize)
{
    // The title is drawn with the current headerColour, so it must be set again after that colour
    // changes.
    initLabel (titleLabel, FX_PanelKind::of (fxId).title, headerColour, colorTheme->unitTitleTextColor, fontSize);
    updateSideWidgetBgColor();
}

void FX_UnitPanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Both are kept for initialize() and preset loads, which write through them.
    undoManager = attacher.paramUndoManager;
    undoSteps = attacher.undoSteps;
    // If the rack tree is invalid, the unit keeps its own detached tree.
    if (const auto stored = rackTree.getChildWithName (paramHead); stored.isValid())
        unitTree = stored;
    else if (rackTree.isValid())
        rackTree.appendChild (unitTree, nullptr);

    auto powerId = paramId ("a0"), minimiseId = paramId ("z0");
    // Power defaults to on and minimise to off.
    attacher.attachToButton (unitTree, powerId, true, powerButton, true);
    attacher.attachToButton (unitTree, minimiseId, false, minimiseButton, true);
    bindControls (attacher);
    // The lane key "0" is bound last, after the panel's own controls.
    ctrlSeqTarget.prepareParams (unitTree, attacher, paramId ("0"));
    syncValueTreeNotifyListeners (unitTree, rackTree);
    followPowerFrom (powerFollowDelayMs);
}

void FX_UnitPanelBase::initialize()
{
    // Every write goes through undoManager, so it joins the undo step that the caller has open.
    auto write = [this] (const juce::String& key, double value) { unitTree.setProperty (paramId (key), value, undoManager); };
    write ("0", 0.0);
    write ("a0", 1.0);
    write ("z0", 0.0);
    writeOwnDefaults (write);
}

void FX_UnitPanelBase::setMinimised (bool minimised) { minimiseButton.setToggleState (minimised, juce::dontSendNotification); }

bool FX_UnitPanelBase::canAcceptDragSrc (const SourceDetails& details)
{
    // Only another effect panel of this editor: a modulation unit's description can
    // carry a number in 0..40 too.
    const auto dragged = QoDragDescription::unitOfPanel (details.description.toString());
    // This needs a valid, different FxId, a source that is an effect panel, and the same editor.
    // Without the first test, a modulation unit's number could pass as an FxId.
    return FxIds::isValid (dragged) && dragged != fxId && dynamic_cast<FX_UnitPanelBase*> (details.sourceComponent.get()) != nullptr
        && QoDragDescription::isFromSameEditor (details, *this);
}

void FX_UnitPanelBase::unitPaelIsDropped (const SourceDetails& details)
{
    // The drop repeats the acceptance test, so a drop that canAcceptDragSrc refuses changes
    // nothing.
    if (! canAcceptDragSrc (details))
        return;
    if (auto* content = findParentComponentOfClass<FX_CenterContent>())
        content->unitOrderChanged (QoDragDescription::unitOfPanel (details.description.toString()), fxId);
}

juce::XmlElement FX_UnitPanelBase::getXmlStateForSaveingPreset (const juce::String& presetName) { return UnitPresetDocument::write (unitTree, presetName); }

void FX_UnitPanelBase::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    // The step is held for the whole apply, so every property the preset writes falls inside it.
    const QoUndoSteps::ScopedStep step (undoSteps);
    UnitPresetDocument::apply (
        preset, unitTree, paramHead, excludedNames, [this] (const juce::String& key) { return presetRangeFor (key); }, undoManager);
}

juce::String FX_UnitPanelBase::getPresetFolderPath()
{
    auto* manager = getPresetManager();
    // With no preset manager, the path is an empty string.
    return manager != nullptr ? manager->getPresetFolderPath() : juce::String();
}

void FX_UnitPanelBase::deleteThisModule()
{
    // The lambda captures the id by value, not this, because the deletion destroys this panel.
    callParentLater<FX_CenterContent> ([unit = fxId] (FX_CenterContent& content) { content.deleteModule (unit, true); });
}

void FX_UnitPanelBase::valueChanged (juce::Value&)
{
    // Any watched value change re-lays out the whole rack.
    if (auto* rack = findParentComponentOfClass<FX_MainPanel>())
        rack->resized();
}

void FX_UnitPanelBase::paint (juce::Graphics& g) { g.fillAll (colorTheme->rackBgColor); }
