/*
 * A slider that snaps values in [snapRangeLow, snapRangeHigh) to centreValue when snapToCentre is
 * set.
 */
#include "widgets/controls/FxKnob.h"

void FxKnob::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);
}

double FxKnob::snapValue (double value, juce::Slider::DragMode)
{
    return snapToCentre && value >= snapRangeLow && value < snapRangeHigh ? centreValue : value;
}
