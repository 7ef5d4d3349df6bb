#include "dsp/fx/APF_For_Reverb.h"

void APF_For_Reverb::prepare (const juce::dsp::ProcessSpec& spec)
{
    if ((float) spec.sampleRate != sampleRate)
    {
        sampleRate = (float) spec.sampleRate;
        makeDelayLine();
    }
    reset();
}

void APF_For_Reverb::makeDelayLine()
{
    length = juce::jmax (1, (int) (sampleRate * delayTime));
    buffer.allocate ((size_t) length + 1, true);
    writePos = 0;
}

void APF_For_Reverb::reset()
{
    if (buffer != nullptr)
        juce::FloatVectorOperations::clear (buffer.get(), length + 1);
}

void APF_For_Reverb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0)
        return;
    processBlock (block.getChannelPointer (0), (int) block.getNumSamples());
}

void APF_For_Reverb::processBlock (float* samples, int n) noexcept
{
    // Each slot is read, then written, once per trip round the ring: up to the wrap the
    // samples do not depend on each other, and the stretch runs as vector arithmetic.
    const auto g = gain;
    while (n > 0)
    {
        const auto stretch = std::min (n, length - writePos);
        float* __restrict ring = buffer.get() + writePos;
        float* __restrict x = samples;
        for (int j = 0; j < stretch; ++j)
        {
            const auto d = ring[j];
            const auto v = x[j] - g * d;
            ring[j] = v;
            x[j] = g * v + d;
        }
        writePos += stretch;
        if (writePos >= length)
            writePos = 0;
        samples += stretch;
        n -= stretch;
    }
}
