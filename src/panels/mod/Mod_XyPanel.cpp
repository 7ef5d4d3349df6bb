/*
 * Builds the XY unit's rack panel. A point picked on the pad is written into the X and Y number
 * boxes in one undo step, and any change to those values redraws the pad's position circle.
 */
#include "panels/mod/Mod_XyPanel.h"

Mod_XyPanel::Mod_XyPanel (ModId unit, ModDataHandler& data) : Mod_UnitPanelBase (unit, data), unitIndex (unit - firstUnit), xyDispPanel (data, unit - firstUnit)
{
    addAndMakeVisible (xyDispPanel);
    addAndMakeVisible (xyNumboxPanel);
    // Each output has its own handle in the strip.
    dragHandle.setVisible (false);

    xyDispPanel.onPositionPicked = [this] (float x, float y)
    {
        // X and Y of one pick are one undo step.
        const QoUndoSteps::ScopedStep step (undoSteps);
        xyNumboxPanel.xKnob.setKnobVal (0, x);
        xyNumboxPanel.yKnob.setKnobVal (0, y);
    };
    xyNumboxPanel.onValuesChanged = [this] { xyDispPanel.drawPosCircle(); };
}

void Mod_XyPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    ctrlSeqTarget.setVisible (false);
    // Source names follow the unit index: unit 16 offers "XY1" and "XY2", unit 17 "XY3" and "XY4".
    xyNumboxPanel.prepareParams (unitTree, paramAttacher, head, { "XY" + juce::String (2 * unitIndex + 1), "XY" + juce::String (2 * unitIndex + 2) });
    xyDispPanel.drawPosCircle();
}

void Mod_XyPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    xyDispPanel.setEnabled (on);
    xyNumboxPanel.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void Mod_XyPanel::resized()
{
    resizedGlobalItems();
    if (isMinimised())
    {
        xyDispPanel.setEnabled (false);
        return;
    }
    xyDispPanel.setEnabled (isUnitOn());

    const auto inner = getBodyInsideMargin (0.03f);
    const int iw = inner.getWidth(), left = inner.getX(), top = inner.getY(), bottom = inner.getBottom();
    const int s = juce::jmin ((int) (0.955f * (float) iw), bottom - top);
    // The pad is a square of side s centred in the body and trimmed on the right by 1 to 6 px: at
    // width 200 and height 250, s = 191 and the pad is 185 by 191.
    xyDispPanel.setBounds (left + iw / 2 - s / 2, top, juce::jmax (s - juce::jlimit (1, 6, (int) (0.035f * (float) s)), 0), s);
    const int rest = bottom - top - s;
    const int gap = juce::jmin ((int) (0.06f * (float) rest), rest);
    // The number strip spans the full width below the pad after a 6% gap: 59 px left gives a gap
    // of 3 and a 56 px strip.
    xyNumboxPanel.setBounds (left, top + s + gap, iw, rest - gap);
}
