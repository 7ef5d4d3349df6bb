/*
 * Builds the plate reverb's diffused mono input. process sums a stereo block into channel 0 and
 * feeds it sample by sample through the ramped pre-delay and the low-pass. It then runs it through
 * each all-pass in series over the whole block and copies the result to channel 1. prepare sizes
 * the pre-delay line and rebuilds the all-passes; reset snaps the pre-delay ramp to its target.
 */
#include "dsp/fx/DattoroDiffuser.h"
#include "dsp/fx/FxUnitHelpers.h"

DattoroDiffuser::DattoroDiffuser()
{
    makeUnitParts();
}

void DattoroDiffuser::makeUnitParts()
{
    apf139.setGain (0.75f);
    apf107.setGain (0.75f);
    apf379.setGain (0.625f);
    apf277.setGain (0.625f);
}

float DattoroDiffuser::preDelayFor (float x) const noexcept
{
    // This is (e^(x ln 20) - 1) / 19 of half the rate: x = 0 gives 0 samples, x = 1 about 0.5 fs
    // (22050 at 44.1 kHz), and x = 0.5 about 0.18 of that.
    const auto y = (double) juce::jlimit (0.0f, 1.0f, x) * 2.995732273553991;
    const auto e = juce::dsp::FastMathApproximations::exp (y);
    return (float) ((e - 1.0) * 0.05263157894736842) * (0.5f * sampleRate);
}

void DattoroDiffuser::setPreDelay (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    // The comparison comes after limiting, so 1.5 and 1.0 count as the same setting and leave a
    // running ramp alone.
    if (x == preDelayParam)
        return;
    preDelayParam = x;
    preDelaySamples.setTargetValue (preDelayFor (x));
}

std::array<int, 4> DattoroDiffuser::getAllpassLengths() const noexcept
{
    return { apf139.getLength(), apf107.getLength(), apf379.getLength(), apf277.getLength() };
}

void DattoroDiffuser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    // The low-pass at 12 kHz would pass Nyquist at low rates: hold it at 0.45 of the rate.
    bandwidthFilter.setCutoffFrequency (juce::jmin (12000.0f, 0.45f * sampleRate), spec.sampleRate);
    preDelayLine.prepare (1, (int) std::floor (0.52f * sampleRate));

    const std::pair<APF_For_Reverb*, int> allpasses[] = { { &apf139, 139 }, { &apf107, 107 }, { &apf379, 379 }, { &apf277, 277 } };
    for (auto [apf, samples] : allpasses)
    {
        apf->setSampleRate (sampleRate);
        apf->setDelayTime (qofx::secondsFor (samples, sampleRate));
        apf->makeDelayLine();
    }
    preDelaySamples.setTargetValue (preDelayFor (preDelayParam));
    reset();
}

void DattoroDiffuser::reset()
{
    bandwidthFilter.reset();
    // A reset means silence from here on: pre-delayed audio must not play out after it.
    preDelayLine.reset();
    for (auto* apf : { &apf139, &apf107, &apf379, &apf277 })
        apf->reset();
    // reset(steps) also sets the current value to its target, so here the pre-delay jumps; later
    // setPreDelay calls glide over 0.03 fs steps (1323 at 44.1 kHz).
    preDelaySamples.reset ((int) std::floor (0.03f * sampleRate));
}

void DattoroDiffuser::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0)
        return;

    const auto n = block.getNumSamples();
    const auto stereo = block.getNumChannels() == 2;
    if (stereo)
        block.getSingleChannelBlock (0).add (block.getSingleChannelBlock (1)).multiplyBy (0.707f);

    // The low-pass waits on its last sample; the pre-delay's work fills that wait.
    auto* x = block.getChannelPointer (0);
    const auto maxDelay = (float) preDelayLine.getMaximumDelayInSamples() - 1.0f;
    if (! preDelaySamples.isSmoothing())
    {
        const auto delay = juce::jlimit (0.0f, maxDelay, preDelaySamples.getCurrentValue());
        for (size_t i = 0; i < n; ++i)
        {
            preDelayLine.pushSample (0, x[i]);
            x[i] = bandwidthFilter.lowPass (0, preDelayLine.popSample (0, delay));
        }
    }
    else
    {
        for (size_t i = 0; i < n; ++i)
        {
            preDelayLine.pushSample (0, x[i]);
            x[i] = bandwidthFilter.lowPass (0, preDelayLine.popSample (0, juce::jlimit (0.0f, maxDelay, preDelaySamples.getNextValue())));
        }
    }

    // Running each all-pass over the whole block in turn gives the same samples as running all
    // four per sample. processBlock matches processSample, and no stage feeds an earlier one.
    for (auto* apf : { &apf139, &apf107, &apf379, &apf277 })
        apf->processBlock (x, (int) n);

    if (stereo)
        block.getSingleChannelBlock (1).copyFrom (block.getSingleChannelBlock (0));
}
