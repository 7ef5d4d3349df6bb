/*
 * Declares the 3BP LFO column as a Filter_ResoCtrlPanelBase subclass, with its widgets as public
 * members and a shared look for the bipolar toggle.
 */
#pragma once

#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "panels/filter/Filter_ResoCtrlPanelBase.h"
#include "widgets/controls/LFO_WaveformButton.h"
#include "widgets/controls/RateCtrlPanel.h"

class QoParamAttacher;

/** The 3BP's band LFO: waveform, rate (free or synced), depth and the bipolar switch, all in
    the "filtermain" tree. */
class Filter_ResoLfoCtrlPanel : public Filter_ResoCtrlPanelBase
{
public:
    Filter_ResoLfoCtrlPanel();
    ~Filter_ResoLfoCtrlPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState&, juce::ValueTree filterTree, QoParamAttacher&);
    void loadStateFromVt (juce::ValueTree state);
    void initall();
    void checkModListenerState();
    void resized() override;

    LFO_WaveformButton waveformButton { false };
    RateCtrlPanel rateCtrl;
    juce::Label amountLabel;
    QoModulatableKnob amountKnob { 2 };
    juce::TextButton bipolarButton;

private:
    /* Declared after bipolarButton and so destroyed before it, which is why the destructor clears
       the button's look. */
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoLfoCtrlPanel)
};
