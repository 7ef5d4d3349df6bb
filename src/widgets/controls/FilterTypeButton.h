#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** The main filter's type; only the first two types can be chosen in this edition, the
    others still light when the host parameter is set to them. */
class FilterTypeButton : public QoTimedSelector
{
public:
    explicit FilterTypeButton (bool vertical);
    ~FilterTypeButton() override;

    static constexpr int numButtons = 6;

private:
    juce::SharedResourcePointer<QoCLAF_FiltTypeButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterTypeButton)
};
