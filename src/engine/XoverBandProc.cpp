/*
 * One crossover band. process keeps the band's input as the mixer's dry side, runs drive and Haas
 * delay in place, applies pan and level, and mixes the result back.
 */
#include "engine/XoverBandProc.h"

XoverBandProc::XoverBandProc()
{
    // The level starts at 0 and, once a target is set, rises over 30 ms.
    levelGain.setGainLinear (0.0f);
    levelGain.setRampDurationSeconds (0.03);
    panner.setRule (QoStereoPanner::Rule::squareRoot3dB);
    panner.setPan (0.0f);
    bandMixer.setWetMixProportion (1.0f);
}

void XoverBandProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    overDrive.prepare (spec);
    haasDelay.prepare (spec);
    panner.prepare (spec.sampleRate);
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
    // Target 0, then reset, makes the current level 0 too.
    levelGain.setGainLinear (0.0f);
    reset();
}

void XoverBandProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The dry copy is taken before drive changes the block in place.
    bandMixer.pushDrySamples (context.getInputBlock());
    overDrive.process (context);
    haasDelay.process (context);
    auto& block = context.getOutputBlock();
    if (levelGain.isSmoothing())
    {
        panner.process (block, 1.0f);
        levelGain.process (context);
    }
    else
    {
        panner.process (block, levelGain.getGainLinear()); // pan and level in one multiply
    }
    bandMixer.mixWetSamples (block);
}
