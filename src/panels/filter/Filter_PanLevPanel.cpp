/*
 * Builds the main filter's pan and level rotary knobs, bound to the parameters "A0_c" and "A0_d",
 * and stacks them one over the other. The constructor styles both through setUpKnob with one
 * shared knob look and marks the pan knob as centred. setAttachment then binds them, initall
 * resets them, and resized splits the height between them.
 */
#include "panels/filter/Filter_PanLevPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/filter/FilterWidgets.h"

Filter_PanLevPanel::Filter_PanLevPanel (juce::ValueTree filterTree) : tree (filterTree)
{
    setUpKnob (panKnob, "Pan");
    setUpKnob (levelKnob, "Level");

    // The look draws a pan from the centre with "L" and "R" at the ends; a drag near
    // the left end lands exactly on hard left.
    panKnob.knob.getProperties().set (QoPropKey::isCenter, 1);
    panKnob.knob.snapToCentre = true;
    panKnob.knob.centreValue = 0.0;
    panKnob.knob.snapRangeLow = -0.01;
    panKnob.knob.snapRangeHigh = 0.01;
    panKnob.knob.setTooltip ("Controls the pan position");
    levelKnob.knob.setTooltip ("Controls the amp level");
}

Filter_PanLevPanel::~Filter_PanLevPanel()
{
    // The shared look member is declared after both knobs, so it is destroyed before them; the
    // knobs must drop it here first.
    panKnob.knob.setLookAndFeel (nullptr);
    levelKnob.knob.setLookAndFeel (nullptr);
}

void Filter_PanLevPanel::setUpKnob (QoModulatableKnob& knob, const juce::String& name)
{
    addAndMakeVisible (knob);
    FilterWidgets::setUpRotaryKnob (knob, name, 1.4, {}, 0, *colorTheme, normKnobLook.get());
}

void Filter_PanLevPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher)
{
    panKnob.setAttachments (apvts, tree, attacher, "A0_c");
    levelKnob.setAttachments (apvts, tree, attacher, "A0_d");
}

void Filter_PanLevPanel::initall()
{
    panKnob.initKnobUnit (0.5f);
    levelKnob.initKnobUnit (1.0f);
}

void Filter_PanLevPanel::resized()
{
    const auto b = getLocalBounds();
    const int w = b.getWidth();
    // The side margin is 5.5% of the width, held to 1..10. Each knob gets 32% of the inner height
    // with a 12% gap between them, and the pair is centred vertically. Example: 100 x 202 gives m
    // = 5, h0 = 200, kh = 64, gap = 24 and top = y + 25.
    const int m = juce::jlimit (1, 10, (int) (0.055f * (float) w));
    const int h0 = juce::jmax (b.getHeight() - 2, 0);
    const int kh = (int) (0.32f * (float) h0);
    const int gap = (int) (0.12f * (float) h0);
    const int top = b.getY() + 1 + (int) ((float) (h0 - 2 * kh - gap) * 0.5f);
    const juce::Rectangle<int> pan (b.getX() + m, top, juce::jmax (w - 2 * m, 0), kh);
    panKnob.setBounds (pan);
    levelKnob.setBounds (pan.translated (0, kh + gap));
}
