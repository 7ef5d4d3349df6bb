/*
 * Lays out an XY unit's X and Y as two side-by-side columns, each with a caption and a drag handle
 * above a number box. Both columns are built and placed by looping over tuples of references, so X
 * and Y get the same treatment. After prepareParams binds the knobs, a change to either knob's
 * value calls onValuesChanged.
 */
#include "panels/mod/Mod_XyNumboxPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"
#include "widgets/controls/NumboxSetUp.h"

namespace
{
constexpr juce::uint32 handleIconColour = 0xffb0b0b0;

// Captions, tooltips and bindings come from the XY kind's table rows "c0" and "d0".
const UnitControl& xRow() { return ModUnitControls::row (ModKind::xy, "c0"); }
const UnitControl& yRow() { return ModUnitControls::row (ModKind::xy, "d0"); }
} // namespace

Mod_XyNumboxPanel::Mod_XyNumboxPanel()
    : xHandle ({}, juce::Colour (handleIconColour), colorTheme->unitBodyColor), yHandle ({}, juce::Colour (handleIconColour), colorTheme->unitBodyColor)
{
    const std::tuple<juce::Label&, QoModulatableKnob&, DdItem&, const UnitControl&> columns[] {
        { xLabel, xKnob, xHandle, xRow() },
        { yLabel, yKnob, yHandle, yRow() },
    };
    for (const auto& [label, knob, handle, row] : columns)
    {
        ModPanelWidgets::setUpCaption (label, row.caption, 0.98f, "Regular", *colorTheme, labelLook.get());
        setUpNumbox (knob, { colorTheme->xyColor, 0.7f, 0, {}, juce::MouseCursor::UpDownLeftRightResizeCursor }, row.tooltip, *colorTheme);
        addAndMakeVisible (label);
        addAndMakeVisible (knob);
        addAndMakeVisible (handle);
    }
}

Mod_XyNumboxPanel::~Mod_XyNumboxPanel()
{
    xLabel.setLookAndFeel (nullptr);
    yLabel.setLookAndFeel (nullptr);
}

void Mod_XyNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head, std::array<juce::String, 2> sourceIds)
{
    xHandle.sourceName = sourceIds[0];
    yHandle.sourceName = sourceIds[1];
    for (auto [knob, row] : { std::pair<QoModulatableKnob*, const UnitControl*> { &xKnob, &xRow() }, { &yKnob, &yRow() } })
    {
        ModPanelWidgets::bindNumbox (*knob, *row, unitTree, attacher, head);
        knob->knob.getValueObject().addListener (this);
    }
}

void Mod_XyNumboxPanel::valueChanged (juce::Value&)
{
    // Both knobs share this one callback, which does not say which of them changed and is skipped
    // when unset.
    if (onValuesChanged)
        onValuesChanged();
}

void Mod_XyNumboxPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->unitBodyColor); }

void Mod_XyNumboxPanel::resized()
{
    const int x = 0, y = 0, w = getWidth(), h = getHeight();
    int H = juce::jmax (h - 2, 0);
    const int t = juce::jmin (H, 1);
    const int top = y + 1 + t;
    H -= t;
    // Example with w = 200 and h = 60: left = 4, W = 195, cw = 91 and cg = 9, so the columns start
    // at 6 and 106 and together span 191 px, centred.
    const int left = juce::jmin (x + juce::jlimit (1, 8, (int) (0.02f * (float) w)), x + w - 1);
    const int W = x + w - 1 - left;
    const int cw = (int) (0.47f * (float) W);
    const int cg = (int) (0.05f * (float) W);
    const int firstColumn = left + (W - 2 * cw - cg) / 2;

    H -= juce::jmin ((int) (0.05f * (float) H), H);
    const int lh = juce::jmin ((int) (0.29f * (float) H), H);
    H -= lh;
    const int t2 = juce::jmin (H, 1);
    H -= t2;
    const int vg = juce::jmax ((int) (0.06f * (float) H), 1);
    // Continuing the example, H goes from 57 to 55, lh = 15 leaves 39 after t2, vg = 2, and the
    // number boxes get bh = 37.
    const int bh = juce::jmax (H - vg, 0);

    const std::tuple<juce::Label&, QoModulatableKnob&, DdItem&, int> columns[] {
        { xLabel, xKnob, xHandle, firstColumn },
        { yLabel, yKnob, yHandle, firstColumn + cw + cg },
    };
    for (const auto& [label, knob, handle, cx] : columns)
    {
        const int a = juce::jmin ((int) (0.1f * (float) lh), cw);
        // The handle gets 1.1 times the label height after a tenth of it, and the caption gets the
        // rest: with lh = 15 and cw = 91, a = 1, d = 16 and lw = 74.
        const int d = juce::jmin ((int) (1.1f * (float) lh), cw - a);
        const int lw = cw - a - d;
        label.setBounds (cx, top, lw, lh);
        handle.setBounds (cx + lw + 1, top + 1, juce::jmax (d - 2, 0), juce::jmax (lh - 2, 0));
        knob.setBounds (cx, top + lh + t2 + vg, cw, bh);
    }
}
