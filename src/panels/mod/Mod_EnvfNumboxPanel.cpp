/*
 * Builds the envelope follower's four captioned number boxes and lays them out in a 2 x 2 grid.
 * Each knob's caption and tooltip come from the envf control row named by its key. prepareParams
 * then binds each knob to that same row on the unit tree under the given head. Because the keys,
 * rows and grid cells are all indexed by the Knob enum, the key table must follow that enum's
 * order.
 */
#include "panels/mod/Mod_EnvfNumboxPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"
#include "widgets/controls/NumboxSetUp.h"

namespace
{
// Indexed by Knob: inGain "d0", rise "e0", fall "f0", delay "g0". Reordering the enum without
// reordering this table would give each knob another row's caption and binding.
constexpr const char* knobKeys[Mod_EnvfNumboxPanel::numKnobs] { "d0", "e0", "f0", "g0" };

const UnitControl& rowOf (size_t knob) { return ModUnitControls::row (ModKind::envf, knobKeys[knob]); }
} // namespace

Mod_EnvfNumboxPanel::Mod_EnvfNumboxPanel()
{
    const NumboxStyle style { colorTheme->envfColor, 0.75f, 0, 1.0f };
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        addAndMakeVisible (labels[i]);
        ModPanelWidgets::setUpCaption (labels[i], rowOf (i).caption, 0.78f, "Medium", *colorTheme, labelLook.get());
        addAndMakeVisible (knobs[i]);
        setUpNumbox (knobs[i], style, rowOf (i).tooltip, *colorTheme);
    }
}

Mod_EnvfNumboxPanel::~Mod_EnvfNumboxPanel()
{
    // labelLook is declared after labels, so it is destroyed first; clearing the look here keeps
    // the labels from pointing at a destroyed look while they are torn down.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void Mod_EnvfNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (size_t i = 0; i < knobs.size(); ++i)
        ModPanelWidgets::bindNumbox (knobs[i], rowOf (i), unitTree, attacher, head);
}

void Mod_EnvfNumboxPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}

void Mod_EnvfNumboxPanel::resized()
{
    const int right = getWidth() - 1;
    // The outer margin is 1% of the width, clamped to 1..8 px. For example, width 300 gives m = 3,
    // left = 3, wg = 296 and two columns of 148.
    const int m = juce::jlimit (1, 8, (int) (0.01f * (float) getWidth()));
    const int left = juce::jmin (m, right);
    const int wg = right - left;
    const int hg = juce::jmax (getHeight() - 2, 0);
    const int ha = juce::jmin ((int) (0.5f * (float) hg), hg);
    const int leftWidth = juce::jmin ((int) (0.5f * (float) wg), wg);
    const int pad = (int) (0.03f * (float) ha);

    auto place = [pad] (juce::Label& label, QoModulatableKnob& knob, juce::Rectangle<int> cell)
    {
        // Inside its padded cell, the caption takes 28% of the height and the gap below it 15% of
        // the caption. For example, h = 50 gives a 14 px label, a 2 px gap and a 34 px knob.
        const int w = juce::jmax (cell.getWidth() - 2 * pad, 0), h = juce::jmax (cell.getHeight() - 2 * pad, 0);
        const int x = cell.getX() + pad, y = cell.getY() + pad;
        const int lh = juce::jmin ((int) (0.28f * (float) h), h);
        const int gap = juce::jmin ((int) (0.15f * (float) lh), h - lh);
        label.setBounds (x, y, w, lh);
        knob.setBounds (x, y + lh + gap, w, h - lh - gap);
    };

    // In Gain top left, Delay top right, Rise bottom left, Fall bottom right.
    const juce::Rectangle<int> topLeft (left, 1, leftWidth, ha), topRight (left + leftWidth, 1, wg - leftWidth, ha);
    const juce::Rectangle<int> bottomLeft (left, 1 + ha, leftWidth, hg - ha),
        bottomRight (left + leftWidth, 1 + ha, wg - leftWidth, hg - ha);
    // The cells follow screen position rather than enum order, so delay, which is last in the
    // enum, sits top right.
    place (labels[inGain], knobs[inGain], topLeft);
    place (labels[delay], knobs[delay], topRight);
    place (labels[rise], knobs[rise], bottomLeft);
    place (labels[fall], knobs[fall], bottomRight);
}
