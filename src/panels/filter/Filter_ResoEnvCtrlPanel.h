/*
 * Declares the envelope-follower column of the 3BP as a Filter_ResoCtrlPanelBase subclass with
 * four captioned number-box knobs.
 */
#pragma once

#include "panels/filter/Filter_ResoCtrlPanelBase.h"

class QoParamAttacher;

/** The 3BP's envelope follower: attack, release, input gain and amount, all in the
    "filtermain" tree. */
class Filter_ResoEnvCtrlPanel : public Filter_ResoCtrlPanelBase
{
public:
    Filter_ResoEnvCtrlPanel();
    ~Filter_ResoEnvCtrlPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState&, juce::ValueTree filterTree, QoParamAttacher&);
    void loadStateFromVt (juce::ValueTree state);
    void initall();
    void checkModListenerState();
    void resized() override;

    /* One enum indexes captions, knobs and the spec table alike; numKnobs counts the knobs and
       must stay last. */
    enum Knob
    {
        attack,
        release,
        inGain,
        amount,
        numKnobs
    };

    std::array<juce::Label, numKnobs> captions;
    std::array<QoModulatableKnob, numKnobs> knobs { QoModulatableKnob (2), QoModulatableKnob (2),
                                                    QoModulatableKnob (2), QoModulatableKnob (2) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoEnvCtrlPanel)
};
