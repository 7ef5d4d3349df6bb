#include "panels/mod/TwodLfoNumboxPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "widgets/controls/NumboxSetUp.h"

TwodLfoNumboxPanel::TwodLfoNumboxPanel()
{
    const std::tuple<juce::Label&, QoModulatableKnob&, const char*, const char*> rows[] {
        { shapeLabel, shapeKnob, "Shape", "Controls the shape" },
        { sizeLabel, sizeKnob, "Size", "Controls the shape size" },
    };
    for (const auto& [label, knob, name, tooltip] : rows)
    {
        ModPanelWidgets::setUpCaption (label, name, 0.88f, "Regular", *colorTheme, labelLook.get());
        setUpNumbox (knob, { colorTheme->twodLfoColor, 0.8f, 0, {}, juce::MouseCursor::UpDownLeftRightResizeCursor }, tooltip, *colorTheme);
        addAndMakeVisible (label);
        addAndMakeVisible (knob);
    }
}

TwodLfoNumboxPanel::~TwodLfoNumboxPanel()
{
    shapeLabel.setLookAndFeel (nullptr);
    sizeLabel.setLookAndFeel (nullptr);
}

juce::String TwodLfoNumboxPanel::valueText (double v) { return juce::String ((int) std::floor (100.0 * v)); }

void TwodLfoNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    const std::tuple<QoModulatableKnob&, const char*, float> rows[] { { shapeKnob, "l", 0.0f }, { sizeKnob, "m", 1.0f } };
    for (const auto& [knob, letter, defaultValue] : rows)
    {
        knob.prepareParams (unitTree, attacher, head + letter, defaultValue, { 0.0, 1.0, 0.0, 1.0 }, {});
        knob.knob.getValueObject().addListener (this);
        knob.knob.textFromValueFunction = [] (double v) { return valueText (v); };
        knob.knob.updateText();
    }
}

void TwodLfoNumboxPanel::valueChanged (juce::Value&)
{
    if (onValuesChanged)
        onValuesChanged();
}

void TwodLfoNumboxPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->unitBodyColor); }

void TwodLfoNumboxPanel::resized()
{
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
