#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoAsyncSelector.h"

/** The vowel filter's voice: "Men", "Women" or "Children", in a joined row. */
class VowelModeButton : public QoAsyncSelector
{
public:
    VowelModeButton();
    ~VowelModeButton() override;

    // Dark text on light lit buttons, unlit buttons in the given colour.
    void setButtonBgClor (juce::Colour);
    // The colours and smaller text of a plain unit panel.
    void setNormPanelFlag();

    void resized() override;

    static constexpr int numButtons = 3;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VowelModeButton)
};
