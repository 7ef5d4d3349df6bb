#include "dsp/QoSmoother.h"

#include <cmath>

void QoSmoother::setSmthTimeSec (float seconds) noexcept
{
    if (seconds > 0.000001f)
    {
        coef = std::exp (-6.2831855f / (seconds * sampleRate));
        oneMinusCoef = 1.0f - coef;
    }
    else
    {
        coef = 0.0f;
        oneMinusCoef = 0.0f;
    }
}

void QoSmoother::process (juce::dsp::AudioBlock<float> block, int numSamples) noexcept
{
    auto* samples = block.getChannelPointer (0);
    auto y = state;
    for (int i = 0; i < numSamples; ++i)
    {
        y = samples[i] * oneMinusCoef + y * coef;
        samples[i] = y;
    }
    state = y;
}
