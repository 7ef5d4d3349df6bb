/*
 * Single-line modulated delay. process turns the LFO block in place into per-sample delays in
 * samples, capped at the maximum. It then routes the wet block either channel by channel, each
 * channel with its own feedback, or, for stereo ping-pong, through the left line into the right
 * line with one feedback path, before the shell mixes it.
 */
#include "dsp/fx/QoModDelay.h"

void QoModDelay::setMaxDelayTimeSamp (int samples)
{
    maxDelaySamples = (float) juce::jmax (1, samples);
    // Before the first prepare the line stays unsized, since prepareLines sizes it from this
    // value.
    if (prepared)
        delayLine.prepare ((int) numChannels, (int) maxDelaySamples + 2);
}

void QoModDelay::prepareLines (const juce::dsp::ProcessSpec&)
{
    delayLine.prepare ((int) numChannels, (int) maxDelaySamples + 2);
    prepared = true;
}

void QoModDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    shell.enter (wet);

    auto sweep = lfo.process ((size_t) waveIndex, channels, n);
    for (size_t c = 0; c < channels; ++c)
    {
        auto* m = sweep.getChannelPointer (c);
        for (int i = 0; i < n; ++i)
            m[i] = juce::jmin (nextDelaySamples (c, m[i]), maxDelaySamples);
    }

    shell.feed (wet);

    // With the flag set but only one channel, the straight path runs.
    if (pingPong && channels == 2)
        processPingPong (wet, sweep, n);
    else
        processStraight (wet, sweep, channels, n);

    shell.leave (wet);
}

void QoModDelay::processStraight (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, size_t channels, int n) noexcept
{
    for (size_t c = 0; c < channels; ++c)
    {
        const auto* d = sweep.getChannelPointer (c);
        auto* x = wet.getChannelPointer (c);
        auto s = feedbackSamples[c];
        const auto ch = (int) c;
        for (int i = 0; i < n; ++i)
        {
            delayLine.pushSample (ch, x[i] - s);
            const auto y = band.processSample (ch, delayLine.popSample (ch, d[i]));
            x[i] = y;
            s = qofx::saturate (y * feedbackSmoothers[c].getNextValue());
        }
        feedbackSamples[c] = qofx::flushed (s);
    }
}

void QoModDelay::processPingPong (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, int n) noexcept
{
    auto* left = wet.getChannelPointer (0);
    auto* right = wet.getChannelPointer (1);
    const auto* dL = sweep.getChannelPointer (0);
    const auto* dR = sweep.getChannelPointer (1);
    auto s = feedbackSamples[1];
    for (int i = 0; i < n; ++i)
    {
        // Both inputs are summed at about -3 dB each into the left line, and the left output alone
        // feeds the right line.
        delayLine.pushSample (0, (left[i] + right[i]) * 0.707f - s);
        const auto yL = band.processSample (0, delayLine.popSample (0, dL[i]));
        left[i] = yL;
        delayLine.pushSample (1, yL);
        const auto yR = band.processSample (1, delayLine.popSample (1, dR[i]));
        right[i] = yR;
        s = qofx::saturate (yR * feedbackSmoothers[1].getNextValue());
    }
    // Ping-pong has one loop, through the right line; the left one holds no feedback.
    feedbackSamples = { 0.0f, qofx::flushed (s) };
}
