/*
 * Shapes each sample as tanh(g x), using the identity 2 / (1 + e^(-2 g x)) - 1. While the drive
 * ramps, each sample calls shape with the next smoothed value. Once the ramp is over, the rest of
 * the channel uses one precomputed gain, or is filled with zeros when muted.
 */
#include "dsp/fx/QoSinDrive.h"

void QoSinDrive::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The ramp is floor(0.0004 * rate) steps, for example 17.64 becomes 17 steps at 44.1 kHz.
    driveSmoother.reset ((int) std::floor (0.0004 * spec.sampleRate));
}

void QoSinDrive::reset()
{
    // Drops any ramp in progress and jumps to the target drive.
    driveSmoother.setCurrentAndTargetValue (driveSmoother.getTargetValue());
}

void QoSinDrive::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& out = context.getOutputBlock();
    if (context.isBypassed)
        return;

    const auto n = out.getNumSamples();
    for (size_t ch = 0; ch < out.getNumChannels(); ++ch)
    {
        auto* x = out.getChannelPointer (ch);
        for (size_t i = 0; i < n; ++i)
        {
            if (! driveSmoother.isSmoothing())
            {
                // Steady drive: one gain for the rest of the channel.
                const auto d = driveSmoother.getCurrentValue();
                if (d <= muteDrive)
                {
                    std::fill (x + i, x + n, 0.0f);
                    break;
                }
                // 2.3025851 is ln 10, so the exponential gives 10^(0.6 d). twoG holds -2 g, so the
                // inner loop needs one exp per sample.
                const auto twoG = -2.0f * std::exp (0.6f * d * 2.3025851f);
                for (; i < n; ++i)
                    x[i] = 2.0f / (1.0f + std::exp (twoG * x[i])) - 1.0f;
                break;
            }
            x[i] = shape (x[i], driveSmoother.getNextValue());
        }
    }
}
