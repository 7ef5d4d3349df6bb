/*
 * Four-tap delay on the shared modulated-echo base. Per sample, each channel's modulated delay d
 * and smoothed spread s set four tap delays. The input goes into all four lines, with the
 * saturated feedback subtracted only from the last, and the summed taps pass through the band
 * filter into the wet block, which the shell then mixes.
 */
#include "dsp/fx/QoMTapDelay.h"

void QoMTapDelay::setDelayTime (float leftMs, float rightMs, float spread, bool newPingPong) noexcept
{
    storeDelayTimes (leftMs, rightMs, newPingPong);
    // Both channels glide to the same spread; a negative spread is taken as 0.
    for (auto& s : spreadSmoothers)
        s.setTargetValue (juce::jmax (0.0f, spread));
}

void QoMTapDelay::prepareLines (const juce::dsp::ProcessSpec&)
{
    // prepare sets sampleRate and numChannels before calling this; at 48 kHz each line holds
    // 268800 samples plus two.
    const auto capacity = (int) std::round (lineSeconds * sampleRate);
    for (auto& line : tapLines)
        line.prepare ((int) numChannels, capacity + 2);
}

void QoMTapDelay::resetLines()
{
    for (auto& line : tapLines)
        line.reset();
    for (auto& s : spreadSmoothers)
        qofx::setSteps (s, 0.2, sampleRate);
}

void QoMTapDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    shell.enter (wet);

    auto sweep = lfo.process ((size_t) waveIndex, channels, n);

    shell.feed (wet);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* m = sweep.getChannelPointer (c);
        auto* x = wet.getChannelPointer (c);
        auto phi = feedbackSamples[c];
        const auto ch = (int) c;
        for (int i = 0; i < n; ++i)
        {
            const auto d = nextDelaySamples (c, m[i]);
            const auto s = spreadSmoothers[c].getNextValue();
            // With d at 15672 and s at 0.5 the taps read 15672, 23508, 31344 and 39180 samples
            // back.
            const float tapDelays[numTaps] { d, (1.0f + s) * d, (1.0f + 2.0f * s) * d, (1.0f + 3.0f * s) * d };
            for (size_t t = 0; t < (size_t) numTaps; ++t)
                tapLines[t].pushSample (ch, t == numTaps - 1 ? x[i] - phi : x[i]);
            const auto y1 = tapLines[0].popSample (ch, tapDelays[0]);
            const auto y2 = tapLines[1].popSample (ch, tapDelays[1]);
            const auto y3 = tapLines[2].popSample (ch, tapDelays[2]);
            const auto y4 = tapLines[3].popSample (ch, tapDelays[3]);
            const auto y = band.processSample (ch, (y4 + y3) + (y1 + y2));
            x[i] = y;
            phi = qofx::saturate (y * feedbackSmoothers[c].getNextValue());
        }
        feedbackSamples[c] = qofx::flushed (phi);
    }

    shell.leave (wet);
}
