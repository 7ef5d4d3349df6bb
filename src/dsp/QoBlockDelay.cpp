/*
 * Moves blocks through the ring. push copies the newest block in at writePos in at most two runs,
 * and readDelayed copies out a run of the same length that starts delay samples before that block.
 * The ring holds maxDelay samples of history plus one block, so the longest delay still finds its
 * samples.
 */
#include "dsp/QoBlockDelay.h"

void QoBlockDelay::prepare (int maxDelaySamples, int maxBlockSize)
{
    maxDelay = juce::jmax (0, maxDelaySamples);
    // Example: a maxDelay of 100 and blocks of 512 give a 612-sample ring.
    ringLength = (size_t) (maxDelay + juce::jmax (1, maxBlockSize));
    ring.setSize (maxChannels, (int) ringLength);
    delay = juce::jmin (delay, maxDelay);
    reset();
}

void QoBlockDelay::reset() noexcept
{
    ring.clear();
    writePos = 0;
    lastLength = 0;
}

void QoBlockDelay::setDelay (int samples) noexcept
{
    delay = juce::jlimit (0, maxDelay, samples);
}

void QoBlockDelay::push (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    // A block longer than the prepared block size is cut to that size, and only that part is
    // stored and later read.
    const auto length = juce::jmin (input.getNumSamples(), ringLength - (size_t) maxDelay);
    const auto numChannels = juce::jmin (input.getNumChannels(), (size_t) maxChannels);
    const auto firstRun = juce::jmin (length, ringLength - writePos);
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        const auto* in = input.getChannelPointer (ch);
        auto* samples = ring.getWritePointer ((int) ch);
        std::memcpy (samples + writePos, in, firstRun * sizeof (float));
        std::memcpy (samples, in + firstRun, (length - firstRun) * sizeof (float));
    }
    writePos = (writePos + length) % ringLength;
    lastLength = length;
}

void QoBlockDelay::readDelayed (juce::dsp::AudioBlock<float>& output) const noexcept
{
    const auto length = juce::jmin (output.getNumSamples(), lastLength);
    const auto numChannels = juce::jmin (output.getNumChannels(), (size_t) maxChannels);
    // The last block starts at writePos - lastLength; its delayed copy d samples before.
    const auto start = (writePos + 2 * ringLength - lastLength - (size_t) delay) % ringLength;
    const auto firstRun = juce::jmin (length, ringLength - start);
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        const auto* samples = ring.getReadPointer ((int) ch);
        auto* out = output.getChannelPointer (ch);
        std::memcpy (out, samples + start, firstRun * sizeof (float));
        std::memcpy (out + firstRun, samples, (length - firstRun) * sizeof (float));
    }
}

// Pushing first means that a delay of 0 reads back the block just written.
void QoBlockDelay::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    push (block);
    readDelayed (block);
}
