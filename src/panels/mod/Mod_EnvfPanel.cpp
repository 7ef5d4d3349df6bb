#include "panels/mod/Mod_EnvfPanel.h"

#include "editor/presets/UnitPresetDocument.h"
#include "panels/mod/ModPanelWidgets.h"
#include "plugin/QoParamAttacher.h"

namespace
{
constexpr double toggle = 1.0, lanes = 16.0, sources = 56.0;

// In the order a new unit's values are written; each knob has two slots.
constexpr ModUnitProperty envfProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false },    { "0", 0, 0, lanes, false },
    { "c0", 0, 0, toggle, true },   { "d0", 0.5, 0, 1, true },        { "d1", 0, 0, sources, false },
    { "d2", 0, -1, 1, false },      { "d3", 0, 0, sources, false },   { "d4", 0, -1, 1, false },
    { "e0", 0, 0, 1, true },        { "e1", 0, 0, sources, false },   { "e2", 0, -1, 1, false },
    { "e3", 0, 0, sources, false }, { "e4", 0, -1, 1, false },        { "f0", (double) 0.3f, 0, 1, true },
    { "f1", 0, 0, sources, false }, { "f2", 0, -1, 1, false },        { "f3", 0, 0, sources, false },
    { "f4", 0, -1, 1, false },      { "g0", 0, 0, 1, true },          { "g1", 0, 0, sources, false },
    { "g2", 0, -1, 1, false },      { "g3", 0, 0, sources, false },   { "g4", 0, -1, 1, false },
};
} // namespace

const ModUnitPropertyTable Mod_EnvfPanel::properties { envfProperties };

Mod_EnvfPanel::Mod_EnvfPanel (ModId unit, ModDataHandler& data)
    : Mod_UnitPanelBase (unit, data), display (data, unit - ModIds::firstEnvf)
{
    addAndMakeVisible (display);
    addAndMakeVisible (numboxes);
    addAndMakeVisible (extButton);
    ModPanelWidgets::setUpOptionToggle (extButton, "Ext", "If active, the env follower will react to the side chain input signal",
                                        *colorTheme, extLook.get());
}

Mod_EnvfPanel::~Mod_EnvfPanel()
{
    extButton.setLookAndFeel (nullptr);
}

void Mod_EnvfPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    ctrlSeqTarget.setVisible (false);
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    auto extId = paramId ("c0");
    paramAttacher.attachToButton (unitTree, extId, false, extButton, true);
    numboxes.prepareParams (unitTree, paramAttacher, head);
    properties.appendExcluded (excludedNames);
}

void Mod_EnvfPanel::initialize()
{
    properties.writeDefaults (unitTree, head, undoManager);
}

void Mod_EnvfPanel::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    UnitPresetDocument::apply (preset, unitTree, head, excludedNames,
                               [] (const juce::String& suffix) { return properties.rangeFor (suffix); });
}

void Mod_EnvfPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    for (juce::Component* c : std::initializer_list<juce::Component*> { &extButton, &numboxes, &dragHandle,
                                                                        &ctrlSeqTarget })
        c->setEnabled (on);
    // A minimised panel's display stays stopped whatever the power.
    display.setEnabled (on && ! isMinimised());
}

void Mod_EnvfPanel::resized()
{
    resizedGlobalItems();
    if (isMinimised())
    {
        display.setEnabled (false);
        return;
    }
    display.setEnabled (isUnitOn());

    const auto inner = getBodyInsideMargin (0.03f);
    const int left = inner.getX(), top = inner.getY(), iw = inner.getWidth();
    int a = inner.getHeight();

    const int rowH = juce::jmin ((int) (0.2f * (float) a), a);
    a -= rowH;

    const int extW = juce::jmin ((int) (0.6f * (float) rowH), iw);
    const int ep = (int) (0.13f * (float) rowH);
    extButton.setBounds (left, top + ep, extW, juce::jmax (rowH - 2 * ep, 0));

    const int g = juce::jmin (juce::jlimit (1, 8, (int) (0.1f * (float) rowH)), iw - extW);
    const int g2 = juce::jlimit (1, 6, (int) (0.035f * (float) rowH));
    display.setBounds (left + extW + g, top, juce::jmax (iw - extW - g - g2, 0), rowH);

    numboxes.setBounds (left, top + rowH, iw, a);
}
