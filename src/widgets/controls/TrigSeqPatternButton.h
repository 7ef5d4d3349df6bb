#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** Chooses one of the twelve control-sequencer pattern snapshots, "A" to "L", in two
    rows of six. Its buttons are snapshot buttons, so dragging one onto another offers
    to copy that snapshot. */
class TrigSeqPatternButton : public QoTimedSelector
{
public:
    TrigSeqPatternButton();
    ~TrigSeqPatternButton() override;

    void resized() override;

    static constexpr int numButtons = 12;
    static constexpr int numColumns = 6;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqPatternButton)
};
