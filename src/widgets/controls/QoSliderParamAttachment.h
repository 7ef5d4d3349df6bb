#pragma once

#include <JuceHeader.h>

/** JUCE's attachment of a slider to a host parameter, which also ends the change gestures
    that its slider still holds when the attachment goes: with the editor closed under a
    held knob, the host and the undo history see the gesture end, not one that never does.
    Like JUCE's own, it must go before its slider. */
class QoSliderParamAttachment : private juce::Slider::Listener
{
public:
    QoSliderParamAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Slider& slider);
    ~QoSliderParamAttachment() override;

private:
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { ++heldGestures; }
    void sliderDragEnded (juce::Slider*) override { --heldGestures; }

    juce::Slider& slider;
    juce::RangedAudioParameter& parameter;
    juce::AudioProcessorValueTreeState::SliderAttachment attachment;
    // Each drag notification the slider has not ended began a gesture of the parameter.
    int heldGestures = 0;

    JUCE_DECLARE_NON_COPYABLE (QoSliderParamAttachment)
};
