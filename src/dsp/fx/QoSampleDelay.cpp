/*
 * Keeps one ring of maxDelaySamples slots per channel. processSample writes the input at the
 * channel's write pointer and advances it, wrapping at the end of the ring. It then reads the
 * slots delayInt and delayInt + 1 behind the new write position and blends them by delayFrac.
 * prepare sets up the pointers and must run before any output is heard.
 */
#include "dsp/fx/QoSampleDelay.h"

void QoSampleDelay::prepare (int numChannels, int maxSamples, float newSamplesPerUnit)
{
    maxDelaySamples = juce::jmax (2, maxSamples);
    samplesPerUnit = newSamplesPerUnit;
    const auto channels = juce::jlimit (1, 2, numChannels);
    ring.setSize (channels, maxDelaySamples);
    writePos = {};
    ringBegin = {};
    ringEnd = {};
    for (int c = 0; c < channels; ++c)
    {
        ringBegin[(size_t) c] = ring.getWritePointer (c);
        ringEnd[(size_t) c] = ringBegin[(size_t) c] + maxDelaySamples;
    }
    reset();
}

void QoSampleDelay::reset() noexcept
{
    ring.clear();
    writePos = ringBegin;
    lastDelayTime = { -1.0f, -1.0f };
}

float QoSampleDelay::processSample (float x, int channel) noexcept
{
    const auto c = (size_t) channel;
    // A channel that prepare did not set up has a null write pointer and gives silence.
    if (writePos[c] == nullptr)
        return 0.0f;

    *writePos[c] = x;
    if (++writePos[c] == ringEnd[c])
        writePos[c] = ringBegin[c];

    // reset sets lastDelayTime to -1, so the first sample of each channel always converts. For
    // example, time 2.5 at one sample per unit gives w = 2, delayInt 2 and delayFrac 0.5; time 0.3
    // gives delayInt 1 and delayFrac 0.3.
    if (delayTime != lastDelayTime[c])
    {
        lastDelayTime[c] = delayTime;
        const auto d = delayTime * samplesPerUnit;
        const auto w = std::floor (d);
        delayFrac[c] = juce::jmin (d - w, 1.0f);
        // Capping at maxDelaySamples - 1 keeps the second read point, one slot further back,
        // within one ring length.
        delayInt[c] = (int) w <= 0 ? 1 : juce::jmin ((int) w, maxDelaySamples - 1);
    }

    auto* p0 = writePos[c] - delayInt[c];
    if (p0 < ringBegin[c])
        p0 += maxDelaySamples;
    auto* p1 = p0 - 1;
    if (p1 < ringBegin[c])
        p1 += maxDelaySamples;
    return *p0 + delayFrac[c] * (*p1 - *p0);
}
