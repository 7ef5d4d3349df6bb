/*
 * Works through the stereo pair in 64-sample steps, taking one smoothed width per step. It derives
 * the mid and side gains from that width and rewrites both channels in place.
 */
#include "dsp/fx/QoStereoWidth.h"

void QoStereoWidth::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    if (block.getNumChannels() < 2)
        return;

    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    const auto n = (int) block.getNumSamples();

    for (int start = 0; start < n; start += samplesPerStep)
    {
        const auto w = widthSmoother.getNextValue();
        // For example, w = 0.5 gives m = 0.5 and s = 0.25. A left-only input of 1 then becomes L =
        // 0.75 and R = 0.25.
        const auto m = w < 1.0f ? 0.5f : 1.0f / (w + 1.0f);
        const auto s = w * m;
        // A shorter last step still uses a whole smoother value.
        const auto end = juce::jmin (n, start + samplesPerStep);
        for (int i = start; i < end; ++i)
        {
            const auto mid = (left[i] + right[i]) * m;
            const auto side = (right[i] - left[i]) * s;
            left[i] = mid - side;
            right[i] = mid + side;
        }
    }
}
