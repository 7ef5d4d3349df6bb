/*
 * Counts its slider's unfinished drags and, when destroyed, ends that many change gestures of the
 * bound parameter.
 */
#include "widgets/controls/QoSliderParamAttachment.h"

// parameterId must name a parameter of state, since the lookup's result is dereferenced.
QoSliderParamAttachment::QoSliderParamAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                                                  juce::Slider& s)
    : slider (s), parameter (*state.getParameter (parameterId)), attachment (state, parameterId, s)
{
    slider.addListener (this);
}

QoSliderParamAttachment::~QoSliderParamAttachment()
{
    slider.removeListener (this);
    for (; heldGestures > 0; --heldGestures)
        parameter.endChangeGesture();
}
