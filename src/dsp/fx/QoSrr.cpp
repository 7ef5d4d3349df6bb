/*
 * Each channel has an IntRamp that glides its integer rate over 50 ms of host samples. For each
 * sample, process subtracts the current rate from a hold counter shared by both channels. When the
 * counter drops to zero or below, the channel takes a new sample and 44100 is added back;
 * otherwise the held value is repeated. Over 44100 samples this takes about r samples.
 */
#include "dsp/fx/QoSrr.h"

void QoSrr::IntRamp::setTarget (int newTarget) noexcept
{
    if (newTarget == target)
        return;
    target = newTarget;
    if (length < 1)
    {
        // Before reset, length is 0, so a new target takes effect at once.
        current = target, stepsLeft = 0;
        return;
    }
    stepsLeft = length;
    // Integer division truncates the step. For example, going from 44100 to 100 over 2205 steps
    // gives a step of -19. After 2204 steps the rate reaches 2224, and the last step jumps to 100.
    step = (target - current) / length;
}

int QoSrr::IntRamp::next() noexcept
{
    if (stepsLeft <= 0)
        return current;
    --stepsLeft;
    current = stepsLeft == 0 ? target : current + step;
    return current;
}

void QoSrr::setSrFactor (float factor) noexcept
{
    // 2.995732 is ln 20, so e runs from 1 to 20 and (e - 1) / 19 from 0 to 1. Factor 0 gives 100
    // Hz.
    const auto e = juce::dsp::FastMathApproximations::exp (2.995732273553991 * (double) juce::jlimit (0.0f, 1.0f, factor));
    setRate ((int) ((float) ((e - 1.0) / 19.0) * 44000.0f + 100.0f));
}

void QoSrr::setRate (int hz) noexcept
{
    // Outside these the hold counter would run away from 0 until it overflows.
    const auto limited = juce::jlimit (minimumRate, referenceRate, hz);
    for (auto& r : rates)
        r.setTarget (limited);
}

void QoSrr::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax ((float) spec.sampleRate, 8000.0f);
    reset();
}

void QoSrr::reset()
{
    for (auto& r : rates)
        r.snap ((int) std::floor (0.05f * sampleRate));
    heldSamples = {};
}

void QoSrr::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto n = block.getNumSamples();
    if (n == 0)
        return;
    for (size_t ch = 0; ch < juce::jmin ((size_t) 2, block.getNumChannels()); ++ch)
    {
        auto* x = block.getChannelPointer (ch);
        auto& rate = rates[ch];
        auto& held = heldSamples[ch];
        // In passthrough the held value follows the last sample and the counter goes to 0. When
        // the rate later drops, the first sample is taken at once.
        if (rate.current == referenceRate && ! rate.isRamping())
        {
            held = x[n - 1];
            holdCounter = 0;
            continue;
        }
        for (size_t i = 0; i < n; ++i)
        {
            // With a steady rate of 22050, the counter alternates between 44100 and 22050 and 0. A
            // sample is taken on each return to 0, which is one sample in two.
            holdCounter -= rate.next();
            if (holdCounter > 0)
                x[i] = held;
            else
            {
                holdCounter += referenceRate;
                held = x[i];
            }
        }
    }
}
