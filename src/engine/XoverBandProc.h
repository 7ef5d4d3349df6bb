#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoBlockDryWetMixer.h"
#include "dsp/QoHaas.h"
#include "dsp/QoOverDrive.h"
#include "dsp/QoStereoPanner.h"

/** The chain of one crossover band: drive, Haas delay, pan and level, mixed with the band
    as split by the band's own dry/wet proportion. */
class XoverBandProc : public juce::dsp::ProcessorBase
{
public:
    XoverBandProc();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** In place on the band's channels (one or two). */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    /** As just prepared: delays and filters cleared, the level rising from 0. */
    void restart();

    juce::dsp::Gain<float> levelGain;
    QoStereoPanner panner;
    QoHaas haasDelay;
    QoOverDrive overDrive;
    QoBlockDryWetMixer bandMixer;
};
