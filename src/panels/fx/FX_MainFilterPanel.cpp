/*
 * Drives the rack's main filter unit: a type selector bound directly to the processor's parameter
 * state, a power button, a control-sequence target and a minimise button. prepareParams finds the
 * processor through the editor host, so power and type stay unattached until the panel sits under
 * one. It reuses the unit's stored tree from the rack tree or appends a new one. Preset saving
 * goes through the processor and loading through the expanded host, not through the unit tree.
 */
#include "panels/fx/FX_MainFilterPanel.h"

#include "plugin/QOVantorAudioProcessor.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/rack/QoExpandedEditorHost.h"

FX_MainFilterPanel::FX_MainFilterPanel (FxId id, FxDataHandler& data) : FX_UnitPanelBase (id, data)
{
    headerColour = colorTheme->fxHeaderColor;
    setTitle (0.85f);
    deleteDisabled = true;
    addAndMakeVisible (typeSelector);
}

// Drops the power attachment first thing in destruction.
FX_MainFilterPanel::~FX_MainFilterPanel() { powerAttachment.reset(); }

void FX_MainFilterPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    undoManager = attacher.paramUndoManager;
    undoSteps = attacher.undoSteps;
    const auto stored = rackTree.getChildWithName (paramHead);
    // A stored child named paramHead is reused; otherwise the current unitTree is appended once
    // all bindings are made.
    if (stored.isValid())
        unitTree = stored;

    // Without a host or a processor, power and type are left unattached.
    if (auto* host = QoEditorHost::findFor (*this))
        if (auto* processor = host->getProcessor())
        {
            // Resetting first means two attachments never hold the button at once, so
            // prepareParams can run again.
            powerAttachment.reset();
            powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor->valueTreeState, "A0_a0", powerButton);
            typeSelector.setAttachment (processor->valueTreeState, "A0_e0");
        }

    ctrlSeqTarget.prepareParams (unitTree, attacher, paramId ("0"));
    auto minimiseId = paramId ("z0");
    attacher.attachToButton (unitTree, minimiseId, false, minimiseButton, true);
    // The tree is appended only when no child was stored and the rack tree is valid.
    if (! stored.isValid() && rackTree.isValid())
        rackTree.appendChild (unitTree, nullptr);
    followPowerFrom (powerFollowDelayMs);
}

void FX_MainFilterPanel::initialize()
{
    // a0 starts at 1, and z0 and b0 start at 0; each change goes through the undo manager.
    for (const auto* key : { "a0", "z0", "b0" })
        unitTree.setProperty (paramId (key), juce::String (key) == "a0" ? 1.0 : 0.0, undoManager);
}

void FX_MainFilterPanel::onoffButtonStateChange()
{
    const auto on = isUnitOn();
    typeSelector.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

juce::XmlElement FX_MainFilterPanel::getXmlStateForSaveingPreset (const juce::String& presetName)
{
    juce::ValueTree preset ("Preset");
    if (auto* host = QoEditorHost::findFor (*this))
        if (auto* processor = host->getProcessor())
            processor->getMainFilterStatesForSavingPreset (preset);
    auto xml = preset.createXml();
    // The attribute is added after createXml, and the element is returned by value.
    xml->setAttribute ("presetname", presetName);
    return *xml;
}

void FX_MainFilterPanel::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    // Loads a copy of the preset through the expanded host; outside such a host nothing happens.
    if (auto* host = findParentComponentOfClass<QoExpandedEditorHost>())
        host->loadMainFilterStateFromVt (preset.createCopy());
}

void FX_MainFilterPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->rackBgColor); }

void FX_MainFilterPanel::resized()
{
    resizedGlobalItems();
    // When minimised, the selector is hidden and no layout is done.
    typeSelector.setVisible (! isMinimised());
    if (isMinimised())
        return;
    const auto body = getBodyArea();
    // The margin is 3% of the body's height, held to 1..12. The selector is then inset by 9% of
    // the inner width on every side, so an inner width of 200 gives e = 18.
    const auto m = juce::jlimit (1, 12, (int) (0.03f * (float) body.getHeight()));
    const auto inner = body.reduced (m);
    const auto e = (int) (0.09f * (float) inner.getWidth());
    typeSelector.setBounds (inner.getX() + e, inner.getY() + e, juce::jmax (0, inner.getWidth() - 2 * e), juce::jmax (0, inner.getHeight() - 2 * e));
}
