/*
 * Keeps a 1.5 s ring per channel (at most two). pushSample stores a sample and steps the write
 * pointer, wrapping at the end; popSample reads behind that pointer with all-pass interpolation.
 * Before prepare the pointers are null, so both calls do nothing.
 */
#include "dsp/fx/QoDelay.h"

void QoDelay::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    ringLength = (float) (1.5 * spec.sampleRate);
    // At 48 kHz ringLength is 72000 and slots 72001; the write pointer cycles over the first 72000
    // slots and the last slot is never written.
    const auto slots = (size_t) ringLength + 1;
    const auto channels = juce::jlimit ((size_t) 1, (size_t) 2, (size_t) spec.numChannels);
    ringStorage.free();
    ringBlock = juce::dsp::AudioBlock<float> (ringStorage, channels, slots, 16);
    ringBegin = {};
    ringEnd = {};
    writePos = {};
    for (size_t c = 0; c < channels; ++c)
    {
        ringBegin[c] = ringBlock.getChannelPointer (c);
        ringEnd[c] = ringBegin[c] + (slots - 1);
        writePos[c] = ringBegin[c] + (slots - 2);
    }
}

void QoDelay::reset()
{
    ringBlock.clear();
}

void QoDelay::pushSample (int channel, float x) noexcept
{
    auto& w = writePos[(size_t) channel];
    if (w == nullptr)
        return;
    *w = x;
    if (++w == ringEnd[(size_t) channel])
        w = ringBegin[(size_t) channel];
}

float QoDelay::popSample (int channel) noexcept
{
    const auto c = (size_t) channel;
    if (writePos[c] == nullptr)
        return 0.0f;
    const auto slots = (int) ringLength;
    const auto w = std::floor (delaySamples);
    const auto frac = juce::jmin (delaySamples - w, 1.0f);
    // Held inside the ring: at least one slot, at most all but one.
    const auto k = juce::jlimit (1, slots - 2, (int) w);
    // writePos is the next slot to write, so k = 1 is the newest sample; a delay of 10.25 reads 10
    // and 11 samples back with coefficient 0.75.
    auto* p0 = writePos[c] - k;
    if (p0 < ringBegin[c])
        p0 += slots;
    auto* p1 = p0 - 1;
    if (p1 < ringBegin[c])
        p1 += slots;
    const auto y = (1.0f - frac) * *p0 + *p1 - (1.0f - frac) * allpassState[c];
    allpassState[c] = y;
    return y;
}
