/*
 * Shows a two-dimensional LFO's Shape and Size as captioned number boxes stacked in two rows. The
 * constructor styles each caption and knob from its control row. prepareParams binds each knob to
 * the unit's tree under the given head, then listens to the knob's value. Any change to either
 * value then reaches onValuesChanged.
 */
#include "panels/mod/TwodLfoNumboxPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"
#include "widgets/controls/NumboxSetUp.h"

namespace
{
const UnitControl& shapeRow() { return ModUnitControls::row (ModKind::twodLfo, "l0"); }
const UnitControl& sizeRow() { return ModUnitControls::row (ModKind::twodLfo, "m0"); }
} // namespace

TwodLfoNumboxPanel::TwodLfoNumboxPanel()
{
    // Each entry ties a caption and knob to the row that supplies its caption text and tooltip.
    const std::tuple<juce::Label&, QoModulatableKnob&, const UnitControl&> rows[] {
        { shapeLabel, shapeKnob, shapeRow() },
        { sizeLabel, sizeKnob, sizeRow() },
    };
    for (const auto& [label, knob, row] : rows)
    {
        ModPanelWidgets::setUpCaption (label, row.caption, 0.88f, "Regular", *colorTheme, labelLook.get());
        // Both knobs use the LFO's accent colour and the four-way resize cursor.
        setUpNumbox (knob, { colorTheme->twodLfoColor, 0.8f, 0, {}, juce::MouseCursor::UpDownLeftRightResizeCursor }, row.tooltip, *colorTheme);
        addAndMakeVisible (label);
        addAndMakeVisible (knob);
    }
}

TwodLfoNumboxPanel::~TwodLfoNumboxPanel()
{
    // Detaches the shared caption look from both labels before they are destroyed.
    shapeLabel.setLookAndFeel (nullptr);
    sizeLabel.setLookAndFeel (nullptr);
}

void TwodLfoNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (auto [knob, row] : { std::pair<QoModulatableKnob*, const UnitControl*> { &shapeKnob, &shapeRow() }, { &sizeKnob, &sizeRow() } })
    {
        ModPanelWidgets::bindNumbox (*knob, *row, unitTree, attacher, head);
        // The listener is only added here, so onValuesChanged stays silent until prepareParams has
        // run.
        knob->knob.getValueObject().addListener (this);
    }
}

void TwodLfoNumboxPanel::valueChanged (juce::Value&)
{
    // With no callback set, a change is ignored.
    if (onValuesChanged)
        onValuesChanged();
}

void TwodLfoNumboxPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->unitBodyColor); }

void TwodLfoNumboxPanel::resized()
{
    // Example for w = 100, h = 62: left = 4, W = 95, H = 60, rh = 27, rg = 3, top = 2, lh = 11, t
    // = 1. Each caption gets 11 pixels, followed after a one-pixel gap by a 15-pixel knob; the
    // rows start at 2 and 32.
    const int x = 0, y = 0, w = getWidth(), h = getHeight();
    const int left = juce::jmin (x + juce::jlimit (1, 8, (int) (0.04f * (float) w)), x + w - 1);
    const int W = x + w - 1 - left;
    const int H = juce::jmax (h - 2, 0);
    const int rh = (int) (0.45f * (float) H);
    const int rg = (int) (0.05f * (float) H);
    const int top = y + 1 + (H - 2 * rh - rg) / 2;
    const int lh = juce::jmin ((int) (0.425f * (float) rh), rh);
    const int t = juce::jmin (rh - lh, 1);

    const std::tuple<juce::Label&, QoModulatableKnob&, int> rows[] { { shapeLabel, shapeKnob, top }, { sizeLabel, sizeKnob, top + rh + rg } };
    for (const auto& [label, knob, rowTop] : rows)
    {
        label.setBounds (left, rowTop, W, lh);
        knob.setBounds (left, rowTop + lh + t, W, rh - lh - t);
    }
}
