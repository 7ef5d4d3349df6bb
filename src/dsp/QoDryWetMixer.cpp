/*
 * Holds dry samples in a ring over caller-owned storage, optionally delayed by a fractional Thiran
 * delay line, so they can be mixed into the wet block after processing. update turns the rule and
 * the proportion into gain targets. pushDrySamples appends dry samples at the ring's tail. mix
 * scales the whole wet block, then takes the stored dry samples from the ring's head, scales them
 * and adds them. applyGain lets mixWetSamples2 hold both gains for an offset before their ramps
 * advance.
 */
#include "dsp/QoDryWetMixer.h"

template <typename T>
QoDryWetMixer<T>::QoDryWetMixer (int maximumWetLatencyInSamples)
    : dryDelay (std::max (maximumWetLatencyInSamples, 0)),
      maxWetLatency (std::max (maximumWetLatencyInSamples, 0))
{
    dryDelay.setDelay (0);
    // The targets come from the default linear rule at proportion 1, giving dry 0 and wet 1; reset
    // then snaps both gains to them.
    update();
    reset();
}

template <typename T>
void QoDryWetMixer<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    dryDelay.prepare (spec);
    // Only channels below this count go through the delay line; pushDrySamples stores the rest
    // undelayed.
    delayChannels = spec.numChannels;
    update();
    reset();
}

template <typename T>
void QoDryWetMixer<T>::reset()
{
    dryGain.reset (sampleRate, rampSeconds);
    wetGain.reset (sampleRate, rampSeconds);
    dryDelay.reset();
    readPos = 0;
    numStored = 0;
}

template <typename T>
void QoDryWetMixer<T>::setMixingRule (QoDryWetMixingRule rule)
{
    mixingRule = rule;
    update();
}

template <typename T>
void QoDryWetMixer<T>::setWetMixProportion (T proportion)
{
    wetProportion = juce::jlimit (T (0), T (1), proportion);
    update();
}

template <typename T>
void QoDryWetMixer<T>::setWetLatency (T samples)
{
    dryDelay.setDelay (juce::jlimit (T (0), (T) maxWetLatency, samples));
}

template <typename T>
void QoDryWetMixer<T>::setSmthSec (double seconds)
{
    rampSeconds = seconds;
    // The reset also empties the ring and the delay, so changing the ramp time mid-stream drops
    // the dry samples waiting there.
    reset();
}

template <typename T>
void QoDryWetMixer<T>::update()
{
    const auto m = wetProportion;
    const auto halfPi = 0.5 * juce::MathConstants<double>::pi;
    auto pow1p5 = [] (T s) { return s * std::sqrt (s); };
    auto pow0p75 = [] (T x) { return std::sqrt (x) * std::sqrt (std::sqrt (x)); };
    const auto drySine = (T) std::sin (halfPi * (1.0 - (double) m));
    const auto wetSine = (T) std::sin (halfPi * (double) m);

    T dry, wet;
    // For m = 0.25: linear gives 0.75 and 0.25, balanced gives 1 and 0.5, sin3dB gives about 0.924
    // and 0.383, squareRoot3dB gives about 0.866 and 0.5, and any other value gives 0.5 and 0.25.
    switch (mixingRule)
    {
        case QoDryWetMixingRule::linear:          dry = T (1) - m;                           wet = m; break;
        case QoDryWetMixingRule::balanced:        dry = T (2) * std::min (T (0.5), T (1) - m); wet = T (2) * std::min (T (0.5), m); break;
        case QoDryWetMixingRule::sin3dB:          dry = drySine;                             wet = wetSine; break;
        case QoDryWetMixingRule::sin4p5dB:        dry = pow1p5 (drySine);                    wet = pow1p5 (wetSine); break;
        case QoDryWetMixingRule::sin6dB:          dry = drySine * drySine;                   wet = wetSine * wetSine; break;
        case QoDryWetMixingRule::squareRoot3dB:   dry = std::sqrt (T (1) - m);               wet = std::sqrt (m); break;
        case QoDryWetMixingRule::squareRoot4p5dB: dry = pow0p75 (T (1) - m);                 wet = pow0p75 (m); break;
        default:                                  dry = std::min (T (0.5), T (1) - m);       wet = std::min (T (0.5), m); break;
    }

    dryGain.setTargetValue (dry);
    wetGain.setTargetValue (wet);
}

template <typename T>
void QoDryWetMixer<T>::pushDrySamples (juce::dsp::AudioBlock<const T> dry)
{
    const auto ringLength = dryBlock.getNumSamples();
    if (ringLength == 0)
        return;

    // Samples beyond the ring's free space are not stored. For example, with a ring of 8, readPos
    // 6, numStored 1 and five new samples: count is 5, writeStart is 7 and firstRun is 1, so
    // sample 0 goes to slot 7 and samples 1 to 4 go to slots 0 to 3.
    const auto count = std::min (dry.getNumSamples(), ringLength - numStored);
    const auto writeStart = (readPos + numStored) % ringLength;
    const auto firstRun = std::min (count, ringLength - writeStart);
    const auto numChannels = std::min (dry.getNumChannels(), dryBlock.getNumChannels());

    for (size_t c = 0; c < numChannels; ++c)
    {
        const auto* in = dry.getChannelPointer (c);
        auto* ring = dryBlock.getChannelPointer (c);
        // Channels beyond those the delay was prepared for are stored undelayed.
        const auto delayed = maxWetLatency != 0 && c < delayChannels;

        for (size_t i = 0; i < count; ++i)
        {
            auto value = in[i];
            if (delayed)
            {
                dryDelay.pushSample ((int) c, value);
                // Each sample is pushed and then popped, so the ring holds the delayed value
                // rather than the input.
                value = dryDelay.popSample ((int) c);
            }
            ring[i < firstRun ? writeStart + i : i - firstRun] = value;
        }
    }

    numStored += count;
}

template <typename T>
void QoDryWetMixer<T>::mixWetSamples (juce::dsp::AudioBlock<T> wet)
{
    mix (wet, 0);
}

template <typename T>
void QoDryWetMixer<T>::mixWetSamples2 (juce::dsp::AudioBlock<T> wet)
{
    mix (wet, rampOffset);
}

template <typename T>
void QoDryWetMixer<T>::mix (juce::dsp::AudioBlock<T> wet, int offset)
{
    auto wetHeld = offset;
    applyGain (wet, wetGain, wetHeld);

    const auto ringLength = dryBlock.getNumSamples();
    // Without a ring from setDryBlock, only the wet gain is applied.
    if (ringLength == 0)
        return;

    // Wet samples past the stored count get no dry added.
    const auto count = std::min (wet.getNumSamples(), numStored);
    const auto firstRun = std::min (count, ringLength - readPos);
    const auto numChannels = std::min (wet.getNumChannels(), dryBlock.getNumChannels());
    auto ring = dryBlock.getSubsetChannelBlock (0, numChannels);
    auto target = wet.getSubsetChannelBlock (0, numChannels);
    // Both runs share one countdown, so a hold that spans the wrap carries on into the second run.
    auto dryHeld = offset;

    const auto first = ring.getSubBlock (readPos, firstRun);
    applyGain (first, dryGain, dryHeld);
    target.getSubBlock (0, firstRun).add (first);

    if (count > firstRun)
    {
        const auto second = ring.getSubBlock (0, count - firstRun);
        applyGain (second, dryGain, dryHeld);
        target.getSubBlock (firstRun, count - firstRun).add (second);
    }

    readPos = (readPos + count) % ringLength;
    numStored -= count;
}

template <typename T>
void QoDryWetMixer<T>::applyGain (juce::dsp::AudioBlock<T> block, Gain& gain, int& held) noexcept
{
    const auto numSamples = block.getNumSamples();
    // A negative held counts as 0. Over 8 samples, held 3 multiplies the first 3 by the current
    // value without advancing the ramp and the other 5 by the ramp, leaving held at 0. Over 2
    // samples it leaves held at 1 for the next run.
    const auto heldSamples = std::min ((size_t) std::max (held, 0), numSamples);
    held -= (int) heldSamples;

    if (heldSamples > 0)
        block.getSubBlock (0, heldSamples).multiplyBy (gain.getCurrentValue());

    if (heldSamples < numSamples)
        block.getSubBlock (heldSamples).multiplyBy (gain);
}

// The template bodies are in this file, so only float and double mixers can be used.
template class QoDryWetMixer<float>;
template class QoDryWetMixer<double>;
