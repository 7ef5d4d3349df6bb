/*
 * The filter delay's panel, built on the delay section of FX_DelayPanelBase. A band filter's
 * response display, on a dark rounded ground, sits over the Freq and Width knobs. Dragging the
 * display's handle sets both knobs. The section's high-pass knob is disabled, and its low-pass
 * knob is disabled and hidden. The OutGain knob takes the low-pass knob's place under a relabelled
 * caption, and its own caption is hidden.
 */
#include "panels/fx/FX_FilterDLPnl.h"

#include "foundation/QoLayoutMath.h"
#include "panels/fx/DelayValueTexts.h"

namespace
{
const UnitControl controls[] {
    FX_DelayPanelBase::captionedKnob ("p0", "Freq", "Sets the center frequency", 0.5253f, UnitValueText::custom (DelayValueTexts::filterFrequency)),
    FX_DelayPanelBase::captionedKnob ("q0", "Width", "Controls the filter bandwidth", 0.905f, { UnitValueText::Rule::percentFloor }),
    // Shown under the section's low-pass caption, in the low-pass knob's place.
    FX_DelayPanelBase::captionedKnob ("r0", "OutGain", "Sets the output gain level", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
};

const FxPanelDescription filterDelay { 0.75f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.91f, 0.65f,
                                       0.7f,  &FX_DelayPanelBase::section (false) };

} // namespace

const FxPanelDescription& FX_FilterDLPnl::description() { return filterDelay; }

FX_FilterDLPnl::FX_FilterDLPnl (FxId id, FxDataHandler& data) : FX_DelayPanelBase (id, data, filterDelay), filterDisp (FxFilterDispPanel::filterDelay, data)
{
    dispBgPath.setFill (juce::Colour (0xff222222));
    addAndMakeVisible (dispBgPath);
    dispBgPath.setInterceptsMouseClicks (false, false);
    dispBgPath.toBack();
    addAndMakeVisible (filterDisp);
    filterDisp.onHandleMoved = [this] (float frequency, float width)
    {
        // Both knob moves from one handle drag happen inside one scoped undo step.
        const QoUndoSteps::ScopedStep step (undoSteps);
        setCfReso ({ frequency, width });
    };

    // The band filter replaces the section's filters: high-pass out of use, low-pass
    // hidden under the output gain.
    getCaption ("f0")->setText ("---", juce::dontSendNotification);
    // The low-pass caption is relabelled and OutGain's own caption hidden, so the OutGain knob,
    // moved into the low-pass knob's bounds during layout, reads under it.
    getCaption ("g0")->setText ("OutGain", juce::dontSendNotification);
    getCaption ("r0")->setVisible (false);
    getKnob ("f0").setEnabled (false);
    getKnob ("g0").setEnabled (false);
    getKnob ("g0").setVisible (false);
}

void FX_FilterDLPnl::setCfReso (std::pair<float, float> values)
{
    getKnob ("p0").setKnobVal (0, values.first);
    getKnob ("q0").setKnobVal (0, values.second);
}

void FX_FilterDLPnl::powerChanged (bool on)
{
    // f0 and g0 are disabled again after the base's handling, so switching the unit on never puts
    // them back in use.
    FX_DelayPanelBase::powerChanged (on);
    getKnob ("f0").setEnabled (false);
    getKnob ("g0").setEnabled (false);
    filterDisp.setVisible (on);
}

void FX_FilterDLPnl::layOutBody (juce::Rectangle<int> inner)
{
    const auto area = layOutBesideSecondSection (inner);
    // The OutGain knob takes the low-pass knob's bounds after the section has placed it.
    getKnob ("r0").setBounds (getKnob ("g0").getBounds());

    const auto fx = area.getX(), y1 = area.getY(), fw = area.getWidth(), h = area.getHeight();
    const auto d = truncPart (h, 0.65f);
    // The display box is 65 % of the area's height less a gap of 7 % held to 1..8 pixels.
    const auto d1 = d - juce::jmin (d, juce::jlimit (1, 8, truncMul (d, 0.07f)));
    const juce::Rectangle<int> box { fx, y1, fw, d1 };
    juce::Path background;
    background.addRoundedRectangle (box.toFloat(), 2.0f);
    dispBgPath.setPath (background);
    // The display is inset from its ground by 3 % of the width (at least one pixel) at the sides
    // and 10 % of the width at the top and bottom.
    filterDisp.setBounds (box.reduced (juce::jmax (1, truncMul (fw, 0.03f)), truncMul (fw, 0.1f)));

    const auto k = h - d;
    const auto kw = truncMul (fw, 0.45f), kg = truncMul (fw, 0.05f);
    // The two knobs are centred: with fw = 200, kw = 90 and kg = 10, so the pair fills the width
    // and starts at fx.
    const auto left = fx + (int) ((double) (fw - 2 * kw - kg) * 0.5);
    const auto lh = truncPart (k, 0.28f);
    // Captions take 28 % of the knob row less a gap of 10 % held to 1..8 pixels, and each knob
    // fills the rest of the row below.
    const auto captionHeight = lh - juce::jmin (lh, juce::jlimit (1, 8, truncMul (lh, 0.1f)));
    int x = left;
    for (const auto* key : { "p0", "q0" })
    {
        getCaption (key)->setBounds (x, y1 + d, kw, captionHeight);
        getControl (key)->setBounds (x, y1 + d + lh, kw, k - lh);
        x += kw + kg;
    }
}
