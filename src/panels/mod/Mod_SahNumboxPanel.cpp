/*
 * Builds the random unit's two captioned number boxes, smoothing and output level, taking caption,
 * tooltip and binding data from the random unit's control rows named in knobKeys. The constructor
 * styles them, prepareParams attaches the parameters, and resized stacks each caption above its
 * box.
 */
#include "panels/mod/Mod_SahNumboxPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"
#include "widgets/controls/NumboxSetUp.h"

namespace
{
// Listed in Knob order, so index smooth reads "l0" and output reads "m0".
constexpr const char* knobKeys[Mod_SahNumboxPanel::numKnobs] { "l0", "m0" };

const UnitControl& rowOf (size_t knob) { return ModUnitControls::row (ModKind::rnd, knobKeys[knob]); }
} // namespace

Mod_SahNumboxPanel::Mod_SahNumboxPanel()
{
    const NumboxStyle style { colorTheme->rndColor, 0.8f, 0, 0.25f };
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        addAndMakeVisible (labels[i]);
        ModPanelWidgets::setUpCaption (labels[i], rowOf (i).caption, 0.88f, "Medium", *colorTheme, labelLook.get());
        addAndMakeVisible (knobs[i]);
        setUpNumbox (knobs[i], style, rowOf (i).tooltip, *colorTheme);
    }
}

Mod_SahNumboxPanel::~Mod_SahNumboxPanel()
{
    // Each label drops the shared look before the panel, and labelLook with it, is destroyed.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void Mod_SahNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (size_t i = 0; i < knobs.size(); ++i)
        ModPanelWidgets::bindNumbox (knobs[i], rowOf (i), unitTree, attacher, head);
}

void Mod_SahNumboxPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}

void Mod_SahNumboxPanel::resized()
{
    const int right = getWidth() - 1;
    const int m = juce::jlimit (1, 8, (int) (0.04f * (float) getWidth()));
    const int left = juce::jmin (m, right);
    const int wn = right - left;
    const int h = juce::jmax (getHeight() - 2, 0);
    // Example with height 102: h is 100, rows are 45 with a gap of 5, top is 3, captions are 19
    // high with a one-pixel pad, so each box is 25 high and the second row starts at 53.
    const int rowH = (int) (0.45f * (float) h), gap = (int) (0.05f * (float) h);
    const int top = 1 + (int) ((float) (h - 2 * rowH - gap) * 0.5f);
    const int lh = juce::jmin ((int) (0.425f * (float) rowH), rowH);
    const int pad = juce::jmin (rowH - lh, 1);
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int y = top + (int) i * (rowH + gap);
        labels[i].setBounds (left, y, wn, lh);
        knobs[i].setBounds (left, y + lh + pad, wn, rowH - lh - pad);
    }
}
