#include "engine/mod/EnvFollower.h"

void EnvFollower::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    detectorBuffer.setSize (1, static_cast<int> (spec.maximumBlockSize));
    detectorBuffer.clear();
}

float EnvFollower::coefficientFor (float seconds) const noexcept
{
    // -1.0023935 = ln 0.367; at least one sample so the coefficient stays below 1
    return juce::dsp::FastMathApproximations::exp (-1.0023935f / juce::jmax (seconds * sampleRate, 1.0f));
}

void EnvFollower::setGainDB (float decibels) noexcept
{
    inputGain = decibels > -100.0f ? std::exp (decibels * 0.05f * 2.3025851f) : 0.0f;
}

void EnvFollower::processBlock (juce::dsp::AudioBlock<float>& in, juce::dsp::AudioBlock<float>& out,
                                int numChannels, int numSamples) noexcept
{
    const int capacity = detectorBuffer.getNumSamples();
    const int m = juce::jmin (numSamples, capacity, static_cast<int> (out.getNumSamples()));
    if (m <= 0 || in.getNumChannels() == 0 || out.getNumChannels() == 0)
        return;

    float* detector = detectorBuffer.getWritePointer (0);
    const int copyLength = juce::jmin (capacity, static_cast<int> (in.getNumSamples()));
    juce::FloatVectorOperations::copy (detector, in.getChannelPointer (0), copyLength);

    if (numChannels == 2 && in.getNumChannels() >= 2)
    {
        juce::FloatVectorOperations::add (detector, in.getChannelPointer (1), copyLength);
        juce::FloatVectorOperations::multiply (detector, 0.707f, copyLength);
    }

    if (inputGain != 1.0f)
        juce::FloatVectorOperations::multiply (detector, inputGain, copyLength);

    juce::FloatVectorOperations::abs (detector, detector, m);

    float* output = out.getChannelPointer (0);
    float e = envelope;
    for (int i = 0; i < m; ++i)
    {
        const float x = detector[i];
        e = x + (e - x) * (x > e ? attackCoef : releaseCoef);
        output[i] = e;
    }

    envelope = (e >= -1.0e-8f && e <= 1.0e-8f) ? 0.0f : e;
}
