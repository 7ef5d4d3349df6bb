#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/DdItem.h"

/** The two outputs of a two-dimensional LFO, X and Y, each with the drag handle from
    which it is dragged onto a modulation slot. */
class TwodLfoDdPanel : public QoGuiBase
{
public:
    TwodLfoDdPanel();
    ~TwodLfoDdPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::Label xLabel, yLabel;
    DdItem xHandle, yHandle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoDdPanel)
};
