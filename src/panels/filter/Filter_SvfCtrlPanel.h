#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "panels/filter/SvfRangeButton.h"

/** The SVF's option column: where the drive sits (before or after the filter) and the
    octave range of the stereo offset. */
class Filter_SvfCtrlPanel : public QoGuiBase
{
public:
    Filter_SvfCtrlPanel();
    ~Filter_SvfCtrlPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& apvts);
    void loadStateFromVt (juce::ValueTree state);
    void initall();
    void resized() override;

    juce::Label driveLabel, rangeLabel;
    juce::TextButton drivePosButton;
    SvfRangeButton rangeButton;

private:
    void setUpLabel (juce::Label& label, const juce::String& text);

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_PrePostButton> prePostLook;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> drivePosAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfCtrlPanel)
};
