#pragma once

#include <juce_dsp/juce_dsp.h>

/** Runs a JUCE gain stage the cheap way when its gain is at rest: nothing at exactly 1,
    one vector multiply otherwise (JUCE's own path steps the ramp per sample even then).
    The result is the stage's own, sample for sample. */
inline void processGainStep (juce::dsp::Gain<float>& gain, const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (gain.isSmoothing() || context.isBypassed)
    {
        gain.process (context);
        return;
    }

    if (const auto linear = gain.getGainLinear(); linear != 1.0f)
        context.getOutputBlock().multiplyBy (linear);
}
