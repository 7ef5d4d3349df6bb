/*
 * Builds the control strip under a shaper's curve: the rate panel, drawn in the shaper colour, on
 * the left and the labelled Smooth and Output knobs on the right. Captions and tooltips come from
 * the shared unit-control table rows "f0" and "g0". prepareParams binds the knobs through the same
 * rows, so each knob's caption, tooltip and bound property all come from one row. All sizes are
 * proportions of the strip.
 */
#include "panels/mod/shaper/Mod_ShaperCtrlPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"

namespace
{
// Each call looks the row up by unit kind and id.
const UnitControl& smoothRow() { return ModUnitControls::row (ModKind::shaper, "f0"); }
const UnitControl& outputRow() { return ModUnitControls::row (ModKind::shaper, "g0"); }
} // namespace

Mod_ShaperCtrlPanel::Mod_ShaperCtrlPanel() : rateCtrlPanel (colorTheme->shaperColor)
{
    setUpLabel (smoothLabel, smoothRow().caption);
    setUpLabel (outputLabel, outputRow().caption);
    setUpKnob (smoothKnob, smoothRow().tooltip);
    setUpKnob (outputKnob, outputRow().tooltip);
    addAndMakeVisible (rateCtrlPanel);
}

Mod_ShaperCtrlPanel::~Mod_ShaperCtrlPanel()
{
    // labelLook is declared after the labels and destroyed before them, so the labels must let go
    // of it here.
    smoothLabel.setLookAndFeel (nullptr);
    outputLabel.setLookAndFeel (nullptr);
}

void Mod_ShaperCtrlPanel::setUpLabel (juce::Label& label, const juce::String& text)
{
    addAndMakeVisible (label);
    label.setLookAndFeel (&labelLook.get());
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false);
    label.setColour (juce::Label::backgroundColourId, colorTheme->unitBodyColor);
    QoLookProps::writeColour (label, QoPropKey::bgColor, colorTheme->unitBodyColor);
    label.setColour (juce::Label::textColourId, colorTheme->labelTextColor);
    label.getProperties().set (QoPropKey::fontSize, 0.74f);
    label.getProperties().set (QoPropKey::fontFace, "Medium");
}

void Mod_ShaperCtrlPanel::setUpKnob (QoModulatableKnob& knob, const juce::String& tooltip)
{
    addAndMakeVisible (knob);
    knob.setBgColor (colorTheme->unitBodyColor);
    knob.setTextColor (colorTheme->labelTextColor);
    // Each of the knob's modulation slots gets the theme outline.
    for (auto& slot : knob.modKnobs)
        slot.setOutlineColor (colorTheme->modSlotOutlineColor);
    knob.makeNumbox();

    auto& slider = knob.knob;
    slider.setColour (juce::Slider::thumbColourId, colorTheme->shaperColor.brighter (0.5f).withAlpha (0.1f));
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, colorTheme->knobTextBoxBgColor);
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    slider.getProperties().set (QoPropKey::fontSize, 0.75f);
    // Dragging uses velocity mode with sensitivity 1, threshold 1 and the theme's offset. Holding
    // Ctrl+Alt swaps the drag mode.
    slider.setVelocityModeParameters (1.0, 1, colorTheme->knobVelocityOffset, true,
                                      (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    slider.setTooltip (tooltip);
}

void Mod_ShaperCtrlPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head)
{
    // Both knobs are bound under the unit's parameter head, using the same rows that gave their
    // captions.
    ModPanelWidgets::bindNumbox (smoothKnob, smoothRow(), unitTree, attacher, head);
    ModPanelWidgets::bindNumbox (outputKnob, outputRow(), unitTree, attacher, head);
}

void Mod_ShaperCtrlPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->unitBodyColor); }

void Mod_ShaperCtrlPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The left margin is 2% of the width, clamped to 1..8. For a 400x200 strip, left = 8 and top =
    // 9.
    const int left = juce::jmin (w - 1, juce::jlimit (1, 8, (int) (0.02f * (float) w)));
    const int e = juce::jmax (h - 2, 0);
    const int t0 = juce::jmin (e, juce::jlimit (1, 12, (int) (0.045f * (float) e)));
    const int top = t0 + 1;
    const int r = w - 1 - left;

    // The rate panel takes 38.5% of the usable width: 150 of 391, placed at (8, 9, 150, 190).
    const int rw = juce::jmin ((int) (0.385f * (float) r), r);
    rateCtrlPanel.setBounds (left, top, juce::jmax (rw, 0), e - t0);

    const int r2 = r - rw;
    const int l = juce::jmin ((int) (0.1f * (float) rw), r2);
    const int r3 = juce::jmax (r2 - l, 0);
    const int kw = (int) (0.47f * (float) r3);
    const int o = (int) (0.04f * (float) r3);
    // The two knob columns, each 47% of what is left after a 10% gap, are centred with a 4% gap
    // between them. In the example kw = 106 and the columns sit at x 175 and 290.
    const int x1 = left + rw + l + (r3 - 2 * kw - o) / 2;
    const int x2 = x1 + kw + o;

    const int v = (int) ((float) (e - t0) * 0.03f);
    const int ly = top + v;
    const int e2 = juce::jmax (e - t0 - 2 * v, 0);
    // The label takes 29% of the column's height and the knob the rest after a 1 px gap: label
    // (175, 14, 106, 52), knob (175, 67, 106, 127).
    const int u = juce::jmin ((int) (0.29f * (float) e2), e2);
    const int z = juce::jmin (e2 - u, 1);

    smoothLabel.setBounds (x1, ly, kw, u);
    smoothKnob.setBounds (x1, ly + u + z, kw, e2 - u - z);
    outputLabel.setBounds (x2, ly, kw, u);
    outputKnob.setBounds (x2, ly + u + z, kw, e2 - u - z);
}
