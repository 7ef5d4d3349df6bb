#include "widgets/controls/QoSlider.h"

namespace
{
bool rightButtonHeld (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || juce::ModifierKeys::getCurrentModifiersRealtime().isRightButtonDown();
}
} // namespace

void QoSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! rightButtonHeld (e))
        juce::Slider::mouseDown (e);
}

void QoSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! rightButtonHeld (e))
        juce::Slider::mouseDrag (e);
}
