#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** 90-degree network: two chains of two second-order all-passes,
    H(z) = (c + d z^-1 + z^-2) / (1 + d z^-1 + c z^-2). Path A lags path B by 90 +- 1 degree
    from 78 Hz to 13.6 kHz at 44.1 kHz (the band scales with the rate); both have unit gain. */
class Hilbert
{
public:
    Hilbert() { initialize(); }

    void initialize() noexcept;
    void prepare (const juce::dsp::ProcessSpec&) noexcept { reset(); }
    void reset() noexcept;

    /** Path A of the block into pathA, path B into pathB and the block; one or two channels. */
    void processBlock (juce::dsp::AudioBlock<float>& block, juce::dsp::AudioBlock<float>& pathA,
                       juce::dsp::AudioBlock<float>& pathB) noexcept;

private:
    struct Section
    {
        float b0 = 0, b1 = 0, b2 = 1, a1 = 0, a2 = 0;
        std::array<float, 2> z2 {}, z1 {};

        void process (float* x, int n, size_t channel) noexcept;
    };

    void runChain (size_t first, juce::dsp::AudioBlock<float>& block) noexcept;

    std::array<Section, 4> sections;
};
