#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "panels/filter/Filter_ResoBpModPanel.h"
#include "panels/filter/Filter_ResoEnvCtrlPanel.h"
#include "panels/filter/Filter_ResoLfoCtrlPanel.h"
#include "panels/filter/ResoDispPanel.h"
#include "panels/filter/ResoModeButton.h"
#include "widgets/controls/QoModulatableKnob.h"

class FilterEngineData;
class QoParamAttacher;

/** The page of filter type "3BP": three band-pass bands placed inside a common
    frequency range, their resonance, drive, smoothing and stereo spread, the routing
    of the band LFO, the band LFO and envelope follower, the band modulation and the
    live picture. Band positions, knob values, mode and drive position are host
    parameters; the range, the slots and the LFO and envelope settings live in the
    "filtermain" tree. */
class Filter_ResoPanel : public QoGuiBase, private juce::Value::Listener, private juce::MultiTimer
{
public:
    Filter_ResoPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterTree, QoParamAttacher& attacher,
                      FilterEngineData& data);
    ~Filter_ResoPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher);
    // Missing properties load as their defaults; the knobs' slots are cleared.
    void loadStateFromVt (juce::ValueTree state);
    void initall();
    void checkModListenerState();
    void updateDisp();
    void resoModeChanged();
    void updateFreqRangePath();

    // Frequency text, always rounded down: "99.99Hz", "457.4Hz", "1.23kHz".
    static juce::String getFreqStr (double hz);
    // The band range's end in Hz for a range-slider position (0 to 1).
    [[nodiscard]] double rangeHz (double position) const;
    [[nodiscard]] const juce::String& getRangeText (bool upper) const { return upper ? highText : lowText; }

    void enablementChanged() override;
    void resized() override;

    enum Knob
    {
        drive,
        reso,
        smooth,
        spread,
        numKnobs
    };
    static constexpr int numBands = 3;

    ResoDispPanel display;
    Filter_ResoLfoCtrlPanel lfoPanel;
    Filter_ResoEnvCtrlPanel envPanel;
    ResoModeButton modeButton;
    juce::Label routeLabel;
    juce::Slider rangeSlider { juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox };
    std::array<juce::Slider, numBands> bandSliders;
    std::array<QoModulatableKnob, numKnobs> knobs { QoModulatableKnob (2), QoModulatableKnob (2),
                                                    QoModulatableKnob (2), QoModulatableKnob (2) };
    juce::Label smoothCaption, spreadCaption;
    juce::TextButton drivePosButton;
    Filter_ResoBpModPanel bpModPanel;
    juce::DrawablePath background, rangeText;

private:
    void valueChanged (juce::Value&) override;
    void timerCallback (int) override;
    void setUpLabel (juce::Label& label, const juce::String& text, float fontSize);
    void setUpBandSlider (juce::Slider& slider, int band);
    void setUpKnob (QoModulatableKnob& knob, const juce::String& name, float fontSize, const juce::String& tooltip);
    void setUpNumbox (QoModulatableKnob& knob);
    void setUpRangeSlider();
    void setRange (double low, double high);
    void setUpDrivePosButton();

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_BpKnob> bpKnobLook;
    juce::SharedResourcePointer<QoCLAF_NormKnob> normKnobLook;
    juce::SharedResourcePointer<QoCLAF_PrePostButton> prePostLook;
    juce::SharedResourcePointer<QoCLAF_RangeSlider2> rangeLook;

    juce::Rectangle<float> rangeTextArea;
    double lowHz = 50.0, highHz = 20000.0;
    juce::String lowText, highText;
    juce::ValueTree tree;
    juce::dsp::LookupTableTransform<double> rangeTable;
    std::array<std::unique_ptr<QoSliderParamAttachment>, numBands> bandAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> drivePosAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoPanel)
};
