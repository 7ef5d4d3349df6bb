#pragma once

#include <JuceHeader.h>

/** Test signals and measurements. */
namespace TestSignals
{
float sine (double frequencyHz, double sampleRate, int sample, float amplitude = 1.0f);
/** Amplitude of the component at frequencyHz over [start, end) of a channel, by correlation. */
float amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, double frequencyHz,
                   double sampleRate, int start, int end);
/** The integer lag (0..maxLag) at which the output matches the input best. */
int bestLag (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
             int channel, int maxLag, int start);
/** Steady-state gain at frequencyHz of whatever process does to a buffer: a sine of the
    given amplitude on every channel runs through it for settle + measure samples, and the
    gain is the amplitude at frequencyHz on the measured channel over the measured part
    (whole cycles where possible) divided by the input amplitude. */
template <typename Process>
float sineGain (Process&& process, double frequencyHz, double sampleRate, int settle, int measure,
                float amplitude = 1.0f, int numChannels = 1, int measuredChannel = 0)
{
    juce::AudioBuffer<float> buffer (numChannels, settle + measure);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, sine (frequencyHz, sampleRate, i, amplitude));
    process (buffer);
    return amplitudeAt (buffer, measuredChannel, frequencyHz, sampleRate, settle, settle + measure) / amplitude;
}
} // namespace TestSignals
