#include "engine/ResonatorUnitProc.h"

#include "dsp/QoGainStep.h"

namespace
{
constexpr double levelRampSeconds = 0.05;
}

ResonatorUnitProc::ResonatorUnitProc()
{
    gain.setGainLinear (1.0f);
    gain.setRampDurationSeconds (levelRampSeconds);
    panner.setRule (juce::dsp::PannerRule::squareRoot3dB);
    panner.setPan (0.0f);
}

void ResonatorUnitProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    resonator.prepare (spec);
    panner.prepare (spec);
    gain.prepare (spec);
}

void ResonatorUnitProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    resonator.process (context);
    panner.process (context);
    processGainStep (gain, context);
}

void ResonatorUnitProc::reset()
{
    resonator.reset();
    panner.reset();
    gain.reset();
}
