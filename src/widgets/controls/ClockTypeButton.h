#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** The clock type of a rate control: normal, triplet or dotted note values. */
class ClockTypeButton : public QoTimedSelector
{
public:
    explicit ClockTypeButton (bool vertical);
    ~ClockTypeButton() override;

    // The selector's fill and every button's off colour.
    void setBgColor (juce::Colour);

    static constexpr int numButtons = 3;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton)
};
