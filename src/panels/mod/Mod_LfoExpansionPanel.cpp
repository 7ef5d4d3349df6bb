/*
 * Builds the LFO's four extra number boxes with captions, binds each one to a parameter row looked
 * up by a fixed key, and passes changes of the wave-shaping ones to the owner through
 * onWaveChanged. The constructor takes captions and tooltips from the same rows that prepareParams
 * binds, so one index into knobKeys ties caption, tooltip and parameter together.
 */
#include "panels/mod/Mod_LfoExpansionPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"
#include "widgets/controls/NumboxSetUp.h"

namespace
{
// Indexed by the Knob enum (phase, offset, smooth, level), so this order and the enum must match.
constexpr const char* knobKeys[Mod_LfoExpansionPanel::numKnobs] { "l0", "m0", "n0", "o0" };

// Looks the row up again on each call; knob must be below numKnobs.
const UnitControl& rowOf (size_t knob) { return ModUnitControls::row (ModKind::lfo, knobKeys[knob]); }
} // namespace

Mod_LfoExpansionPanel::Mod_LfoExpansionPanel()
{
    const NumboxStyle style { colorTheme->lfoColor, 0.8f, 1, 0.25f };
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        addAndMakeVisible (labels[i]);
        ModPanelWidgets::setUpCaption (labels[i], rowOf (i).caption, 0.88f, "Regular", *colorTheme, labelLook.get());
        addAndMakeVisible (knobs[i]);
        setUpNumbox (knobs[i], style, rowOf (i).tooltip, *colorTheme);
    }
}

Mod_LfoExpansionPanel::~Mod_LfoExpansionPanel()
{
    // The destructor body runs while labelLook still exists, because that member is destroyed
    // before the labels.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void Mod_LfoExpansionPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        ModPanelWidgets::bindNumbox (knobs[i], rowOf (i), unitTree, attacher, head);
        // Smoothing does not reach onWaveChanged; only phase, offset and level do.
        if (i != smooth)
            knobs[i].knob.getValueObject().addListener (this);
    }
}

void Mod_LfoExpansionPanel::valueChanged (juce::Value&)
{
    if (onWaveChanged)
        onWaveChanged();
}

void Mod_LfoExpansionPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}

void Mod_LfoExpansionPanel::resized()
{
    // With a height of 102: hh 100, row 22, gap 2, caption 9, pad 1; the first row starts at y 4
    // and the fourth ends at 98.
    const int hh = juce::jmax (getHeight() - 2, 0);
    const int row = (int) (0.22f * (float) hh), gap = (int) (0.023f * (float) hh);
    const int left = juce::jmin (juce::jlimit (1, 8, (int) (0.04f * (float) getWidth())), getWidth() - 1);
    const int columnWidth = juce::jmax (getWidth() - 1 - left, 0);
    const int lh = juce::jmin ((int) (0.425f * (float) row), row);
    const int pad = juce::jmin (1, row - lh);
    int y = (int) ((float) (hh - 4 * row - 3 * gap) * 0.5f) + 1;
    for (size_t i = 0; i < knobs.size(); ++i, y += row + gap)
    {
        labels[i].setBounds (left, y, columnWidth, lh);
        knobs[i].setBounds (left, y + lh + pad, columnWidth, row - lh - pad);
    }
}
