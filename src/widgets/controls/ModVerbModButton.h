#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoAsyncSelector.h"

/** Where a reverb applies its modulation: "Input" or "Tail" (the tremolo reverb
    renames them "Post" and "Pre"). Two separate buttons in a row. */
class ModVerbModButton : public QoAsyncSelector
{
public:
    ModVerbModButton();
    ~ModVerbModButton() override;

    void setButtonText (juce::String first, juce::String second);
    void setToolTip (juce::String first, juce::String second);

    void resized() override;

    static constexpr int numButtons = 2;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModVerbModButton)
};
