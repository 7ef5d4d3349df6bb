/*
 * Folds up to two channels at the oversampled rate with a smoothed per-channel fold gain.
 * setFoldVal maps an amount through a power curve into one target for both smoothers. prepare
 * builds the oversampler and sets the ramp length; before that, process leaves the block
 * unchanged. Once prepared, process upsamples, folds every sample and downsamples into the output
 * block.
 */
#include "dsp/fx/QoWavefolder.h"

#include "dsp/fx/FxOversampler.h"

QoWavefolder::QoWavefolder()
{
    foldCurve.initialise ([] (float x) { return std::pow (x, 1.3f); }, 0.0f, 1.0f, 128);
    for (auto& s : foldSmoothers)
        s.setCurrentAndTargetValue (0.0f);
}

void QoWavefolder::setFoldVal (float amount) noexcept
{
    // Amount 0 gives 0.025, amount 0.5 about 0.429 (0.5^1.3 ≈ 0.406), amount 1 gives 1.02.
    const auto g = 0.995f * foldCurve.processSample (juce::jlimit (0.0f, 1.0f, amount)) + 0.025f;
    for (auto& s : foldSmoothers)
        s.setTargetValue (g);
}

void QoWavefolder::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax ((float) spec.sampleRate, 8000.0f);
    oversampler = FxOversampler::make (spec);
    for (auto& s : foldSmoothers)
        s.reset ((int) std::floor (0.05f * sampleRate));
    reset();
}

void QoWavefolder::reset()
{
    if (oversampler != nullptr)
        oversampler->reset();
    for (auto& s : foldSmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
}

int QoWavefolder::getLatencySamples() const noexcept
{
    return FxOversampler::latencyOf (oversampler.get());
}

void QoWavefolder::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed || oversampler == nullptr)
        return;

    auto up = oversampler->processSamplesUp (context.getInputBlock());
    const auto numChannels = juce::jmin ((size_t) 2, context.getOutputBlock().getNumChannels());
    const auto n = (int) up.getNumSamples();
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* x = up.getChannelPointer (ch);
        auto& smoother = foldSmoothers[ch];
        int i = 0;
        // The gain advances once per group of four, as the vector path did.
        for (; i + 4 <= n; i += 4)
        {
            const auto g = smoother.getNextValue();
            for (int k = 0; k < 4; ++k)
                x[i + k] = fold (x[i + k], g);
        }
        // Samples left over after the last full group of four take one gain step each.
        for (; i < n; ++i)
            x[i] = fold (x[i], smoother.getNextValue());
    }
    oversampler->processSamplesDown (context.getOutputBlock());
}
