/*
 * Builds the four all-pass sections of the 90-degree network and runs them as two chains of two
 * over a block of one or two channels. processBlock keeps a copy of the input, runs sections 0 and
 * 1 in place to get path A, restores the input and runs sections 2 and 3 to get path B, so the
 * block ends holding path B. Each section keeps its own state for each of two channels, which
 * carries over from block to block until reset.
 */
#include "dsp/fx/Hilbert.h"

void Hilbert::initialize() noexcept
{
    struct Coefficients { float c, d; };
    constexpr std::array<Coefficients, 4> table { { { 0.94657f, -1.94632f }, { 0.06338f, -0.83774f },
                                                    { -0.260502f, 0.02569f }, { 0.870686f, -1.8685f } } };
    for (size_t k = 0; k < sections.size(); ++k)
    {
        auto& s = sections[k];
        // Numerator and denominator share the pair mirrored (b0 = a2 = c, b1 = a1 = d, b2 = 1),
        // which is what makes each section an all-pass.
        s.b0 = s.a2 = table[k].c;
        s.b1 = s.a1 = table[k].d;
        s.b2 = 1.0f;
    }
}

void Hilbert::reset() noexcept
{
    for (auto& s : sections)
    {
        s.z1.fill (0.0f);
        s.z2.fill (0.0f);
    }
}

void Hilbert::Section::process (float* x, int n, size_t channel) noexcept
{
    // Transposed direct form II; the states live in locals for the loop and are stored back once
    // at the end.
    auto s1 = z1[channel], s2 = z2[channel];
    for (int i = 0; i < n; ++i)
    {
        const auto in = x[i];
        const auto y = b0 * in + s1;
        s1 = b1 * in + s2 - a1 * y;
        s2 = b2 * in - a2 * y;
        x[i] = y;
    }
    // States at or below 1e-8 snap to zero, so a dying tail does not sit at denormal levels.
    z1[channel] = std::abs (s1) <= 1.0e-8f ? 0.0f : s1;
    z2[channel] = std::abs (s2) <= 1.0e-8f ? 0.0f : s2;
}

void Hilbert::runChain (size_t first, juce::dsp::AudioBlock<float>& block) noexcept
{
    // Capped at two because z1 and z2 hold state for two channels only.
    const auto channels = juce::jmin (block.getNumChannels(), (size_t) 2);
    for (size_t k = first; k < first + 2; ++k)
        for (size_t c = 0; c < channels; ++c)
            sections[k].process (block.getChannelPointer (c), (int) block.getNumSamples(), c);
}

void Hilbert::processBlock (juce::dsp::AudioBlock<float>& block, juce::dsp::AudioBlock<float>& pathA,
                            juce::dsp::AudioBlock<float>& pathB) noexcept
{
    // The untouched input goes aside first because runChain filters the block in place; without
    // this copy, path B would be computed from path A's output.
    pathB.copyFrom (block);
    runChain (0, block);
    pathA.copyFrom (block);
    block.copyFrom (pathB);
    runChain (2, block);
    pathB.copyFrom (block);
}
