#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** The SVF's stereo offset range: one, two or three octaves, stacked vertically. */
class SvfRangeButton : public QoTimedSelector
{
public:
    SvfRangeButton();
    ~SvfRangeButton() override;

    static constexpr int numButtons = 3;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvfRangeButton)
};
