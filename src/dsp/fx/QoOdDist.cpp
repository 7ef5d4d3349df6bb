/*
 * Oversampled drive stage: process upsamples the input, shapes up to two channels with a
 * per-channel drive smoother in one of three modes, and downsamples into the output. Any other
 * mode passes the upsampled signal back unchanged. Overdrive and saturation shape the samples in
 * place; distortion high-passes a copy, shapes it against the unfiltered copy, halves it and
 * low-passes the result. prepare must run first, as process and reset both check for the
 * oversampler.
 */
#include "dsp/fx/QoOdDist.h"

#include "dsp/fx/FxOversampler.h"

QoOdDist::QoOdDist()
{
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    for (auto& s : driveSmoothers)
        s.setCurrentAndTargetValue (0.0f);
}

void QoOdDist::setDrive (int channel, float drive) noexcept
{
    // Channels outside 0..1 go to the nearest smoother, and the drive is clamped to 0..1.
    driveSmoothers[(size_t) juce::jlimit (0, 1, channel)].setTargetValue (juce::jlimit (0.0f, 1.0f, drive));
}

void QoOdDist::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The filters run on the oversampled signal, so they take twice the rate at every rate.
    const auto filterSpec = FxOversampler::doubled (spec);
    oversampler = FxOversampler::make (spec);
    for (auto& s : driveSmoothers)
        s.reset ((int) std::floor (0.003 * spec.sampleRate));
    lowPass.prepare (filterSpec);
    lowPass.setCutoffFrequency (723.431f);
    highPass.prepare (filterSpec);
    highPass.setCutoffFrequency (720.484f);
    // Channels 0-1 hold the dry copy and channels 2-3 the shaped one, sized for an oversampled
    // block.
    splitBuffer.setSize (4, (int) filterSpec.maximumBlockSize);
    reset();
}

void QoOdDist::reset()
{
    if (oversampler != nullptr)
        oversampler->reset();
    for (auto& s : driveSmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    lowPass.reset();
    highPass.reset();
}

int QoOdDist::getLatencySamples() const noexcept
{
    return FxOversampler::latencyOf (oversampler.get());
}

template <typename Curve>
void QoOdDist::shapeInGroups (float* x, int n, Smoother& drive, Curve curve) noexcept
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const auto d = drive.getNextValue();
        for (int k = 0; k < 4; ++k)
            x[i + k] = curve (x[i + k], d);
    }
    for (; i < n; ++i)
        x[i] = curve (x[i], drive.getNextValue());
}

void QoOdDist::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed || oversampler == nullptr)
        return;

    auto up = oversampler->processSamplesUp (context.getInputBlock());
    // Only two drive smoothers exist, so at most two channels are shaped.
    const auto numChannels = juce::jmin ((size_t) 2, context.getOutputBlock().getNumChannels());
    const auto n = (int) up.getNumSamples();

    if (distMode == overdrive || distMode == saturation)
    {
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            auto* x = up.getChannelPointer (ch);
            if (distMode == overdrive)
                shapeInGroups (x, n, driveSmoothers[ch], overdriveCurve);
            else
                shapeInGroups (x, n, driveSmoothers[ch], saturationCurve);
        }
    }
    else if (distMode == distortion)
    {
        juce::dsp::AudioBlock<float> split (splitBuffer);
        auto dry = split.getSubsetChannelBlock (0, numChannels).getSubBlock (0, (size_t) n);
        auto shaped = split.getSubsetChannelBlock (2, numChannels).getSubBlock (0, (size_t) n);
        auto upChannels = up.getSubsetChannelBlock (0, numChannels);
        dry.copyFrom (upChannels);
        shaped.copyFrom (upChannels);
        highPass.process (juce::dsp::ProcessContextReplacing<float> (shaped));

        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            auto* s = shaped.getChannelPointer (ch);
            const auto* x = dry.getChannelPointer (ch);
            auto& drive = driveSmoothers[ch];
            int i = 0;
            for (; i + 4 <= n; i += 4)
            {
                const auto d = drive.getNextValue();
                for (int k = 0; k < 4; ++k)
                    s[i + k] = distortionCurve (s[i + k], x[i + k], d);
            }
            for (; i < n; ++i)
                s[i] = distortionCurve (s[i], x[i], drive.getNextValue());
        }
        // Writing back into the upsampled block lets processSamplesDown take the halved,
        // low-passed signal.
        upChannels.copyFrom (shaped).multiplyBy (0.5f);
        lowPass.process (juce::dsp::ProcessContextReplacing<float> (upChannels));
    }
    oversampler->processSamplesDown (context.getOutputBlock());
}
