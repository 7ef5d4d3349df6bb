#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** Whether a macro is played by its knob or by its on/off button. */
class KnobBtnSelButton : public QoTimedSelector
{
public:
    KnobBtnSelButton();
    ~KnobBtnSelButton() override;

    static constexpr int numButtons = 2;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobBtnSelButton)
};
