#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** The 3BP routing mode: which LFO output moves which band, three stacked buttons. */
class ResoModeButton : public QoTimedSelector
{
public:
    ResoModeButton();
    ~ResoModeButton() override;

    static constexpr int numModes = 3;
    // The routing each mode stands for, also the buttons' tooltips.
    static const char* routingText (int mode);

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResoModeButton)
};
