/*
 * Offers a test sine, a measurement of one frequency's amplitude and a search for the delay
 * between an input and an output signal.
 */
#include "unit/support/TestSignals.h"

#include <limits>

namespace TestSignals
{
float sine (double frequencyHz, double sampleRate, int sample, float amplitude)
{
    return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * sample / sampleRate);
}

float amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, double frequencyHz,
                   double sampleRate, int start, int end)
{
    // Correlates the range with a cosine and a sine at the frequency; twice the magnitude over the
    // length gives the amplitude, e.g. a 0.5 sine over whole periods gives 0.5.
    double re = 0.0, im = 0.0;
    for (int i = start; i < end; ++i)
    {
        const auto phase = juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate;
        re += buffer.getSample (channel, i) * std::cos (phase);
        im += buffer.getSample (channel, i) * std::sin (phase);
    }
    return (float) (2.0 * std::sqrt (re * re + im * im) / (end - start));
}

// Tries every lag from 0 to maxLag and keeps the one with the least squared error; with the strict
// comparison a tie keeps the smaller lag. start must be at least maxLag and input as long as
// output.
int bestLag (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
             int channel, int maxLag, int start)
{
    int best = 0;
    double bestError = std::numeric_limits<double>::max();
    for (int lag = 0; lag <= maxLag; ++lag)
    {
        double error = 0.0;
        for (int i = start; i < output.getNumSamples(); ++i)
        {
            const auto d = output.getSample (channel, i) - input.getSample (channel, i - lag);
            error += d * d;
        }
        if (error < bestError)
        {
            bestError = error;
            best = lag;
        }
    }
    return best;
}
} // namespace TestSignals
