#pragma once

#include <juce_dsp/juce_dsp.h>

#include <emmintrin.h>

/** 2x oversampling for one or two channels, giving the samples of
    juce::dsp::Oversampling<float> (2, 1, filterHalfBandPolyphaseIIR, false, true): the
    same half-band filters (two paths of first-order all-pass sections, designed by
    juce::dsp::FilterDesign with transition width 0.06 and -70 dB up, 0.075 and -60 dB
    down) and the same Thiran all-pass delay that rounds the latency to whole samples.

    Each section is y = a x + s, s = x - a y. Per sample, both channels' two paths run as
    the four lanes of one SSE register in the same operations and order as JUCE's scalar
    loops, so every lane's result is JUCE's to the bit. The downsampler's output is
    (previous delayed-path output + direct-path output) / 2, then the Thiran delay of f
    samples (0.618 <= f < 1.618), y = x[n - 1] + alpha (x[n] - y[n - 1]) with
    alpha = (1 - f) / (1 + f), so the latency is a whole number of host samples.

    The upsampled block lives in the oversampler, as JUCE's does: process it in place
    between processSamplesUp and processSamplesDown. */
class QoHalfBandOversampler
{
public:
    static constexpr int maxChannels = 2;

    /** Designs the filters and sizes the buffers for blocks up to maxBlockSize (allocates). */
    void prepare (int numChannels, int maxBlockSize);
    /** Clears every filter and delay state. */
    void reset() noexcept;

    /** The latency at the host rate: a whole number of samples. */
    [[nodiscard]] int getLatencySamples() const noexcept { return latencySamples; }

    /** Upsamples the first channels of input (as many as prepared) into the internal block it returns. */
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;
    /** Downsamples the internal block into output's first channels. */
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

private:
    static constexpr int maxSections = 8;

    /** One half-band filter: direct-path sections in lanes 0 and 1, delayed-path in 2 and 3. */
    struct Cascade
    {
        __m128 coefficients[maxSections] {};
        __m128 states[maxSections] {};
        int numShared = 0; // sections both paths have
        bool directHasOneMore = false;
        __m128 directOnly {}; // lanes 0 and 1 set: the direct path's last section

        void design (float transitionWidth, float stopbandDb);
        __m128 process (__m128 x) noexcept;
        void clear() noexcept;
        void snapToZero() noexcept;
    };

    void upsample (const float* left, const float* right, float* upLeft, float* upRight, size_t numSamples) noexcept;
    void downsample (const float* upLeft, const float* upRight, float* left, float* right, size_t numSamples) noexcept;

    Cascade up, down;
    __m128 delayedHalf {}; // lanes 0 and 1: the delayed path's last output

    // JUCE's fractional delay lies in [0.618, 1.618), which its Thiran line reads as
    // x[n] and x[n - 1]: only the last input and output are kept.
    bool thiranDelays = false;
    float thiranAlpha = 0.0f;
    __m128 thiranInput {}, thiranOutput {};

    juce::AudioBuffer<float> upsampled;
    std::vector<float> spareChannel; // the second lane's output when a block has one channel
    int numChannels = 0;
    int latencySamples = 0;
};
