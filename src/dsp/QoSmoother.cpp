/*
 * The smoother's out-of-line parts: an SSE check that a block repeats one value, a coefficient
 * recomputed from a smoothing time, and a block form that filters channel 0 with no output map.
 */
#include "dsp/QoSmoother.h"

#include <cmath>

bool QoSmoother::holdsOneValue (const float* samples, int numSamples) noexcept
{
    // Four lanes at a time are compared with the first sample, and mask 0xf means all four
    // matched. NaN never compares equal, so a block holding NaN returns false.
    const auto value = _mm_set1_ps (samples[0]);
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
        if (_mm_movemask_ps (_mm_cmpeq_ps (_mm_loadu_ps (samples + i), value)) != 0xf)
            return false;
    for (; i < numSamples; ++i)
        if (samples[i] != samples[0])
            return false;
    return true;
}

void QoSmoother::setNewTime (float seconds) noexcept
{
    smoothingSeconds = seconds;
    coef = seconds > 0.000001f ? std::exp (-6.2831855f / (seconds * sampleRate)) : 0.0f;
    kernel.setFeedback (coef);
}

void QoSmoother::process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    process (block.getChannelPointer (0), numSamples, QoOnePoleRun::Unchanged {});
}
