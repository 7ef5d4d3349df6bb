#include "dsp/QoSmoother.h"

#include <cmath>

void QoSmoother::setSmthTimeSec (float seconds) noexcept
{
    // the engines set their time every block; most blocks it has not moved
    if (seconds == smoothingSeconds)
        return;
    smoothingSeconds = seconds;
    coef = seconds > 0.000001f ? std::exp (-6.2831855f / (seconds * sampleRate)) : 0.0f;
    kernel.setFeedback (coef);
}

void QoSmoother::process (juce::dsp::AudioBlock<float> block, int numSamples) noexcept
{
    state = kernel.run (block.getChannelPointer (0), numSamples, state);
}
