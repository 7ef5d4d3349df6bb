#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** How a math unit combines one term with the next: "+", "-" or "*". */
class MathOpButton : public QoTimedSelector
{
public:
    MathOpButton();
    ~MathOpButton() override;

    static constexpr int numButtons = 3;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MathOpButton)
};
