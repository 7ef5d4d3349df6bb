#include "engine/XoverBandProc.h"

#include "dsp/QoGainStep.h"

XoverBandProc::XoverBandProc()
{
    levelGain.setGainLinear (0.0f);
    levelGain.setRampDurationSeconds (0.03);
    panner.setRule (juce::dsp::PannerRule::squareRoot3dB);
    panner.setPan (0.0f);
    bandMixer.setWetMixProportion (1.0f);
}

void XoverBandProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    overDrive.prepare (spec);
    haasDelay.prepare (spec);
    panner.prepare (spec);
    levelGain.prepare (spec);
    bandMixer.prepare (spec, 0);
}

void XoverBandProc::reset()
{
    overDrive.reset();
    haasDelay.reset();
    panner.reset();
    levelGain.reset();
    bandMixer.reset();
}

void XoverBandProc::restart()
{
    levelGain.setGainLinear (0.0f);
    reset();
}

void XoverBandProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    bandMixer.pushDrySamples (context.getInputBlock());
    overDrive.process (context);
    haasDelay.process (context);
    panner.process (context);
    processGainStep (levelGain, context);
    bandMixer.mixWetSamples (context.getOutputBlock());
}
