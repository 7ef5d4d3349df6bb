#include "dsp/fx/QoBandLimit.h"

QoBandLimit::QoBandLimit()
{
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void QoBandLimit::prepare (const juce::dsp::ProcessSpec& spec, float highPassHz, float lowPassHz)
{
    sampleRate = spec.sampleRate;
    highPass.prepare (spec);
    setHighPassHz (highPassHz);
    lowPass.prepare (spec);
    setLowPassHz (lowPassHz);
}

void QoBandLimit::reset() noexcept
{
    highPass.reset();
    lowPass.reset();
}
