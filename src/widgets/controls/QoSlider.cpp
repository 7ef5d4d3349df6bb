/*
 * The right button is filtered out here, so presses and drags with it never reach the standard
 * slider handling.
 */
#include "widgets/controls/QoSlider.h"

void QoSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::Slider::mouseDown (e);
}

void QoSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::Slider::mouseDrag (e);
}
