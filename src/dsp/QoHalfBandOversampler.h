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
    between processSamplesUp and processSamplesDown. Or run the stage inside the
    oversampler's own loop with processRun: one host sample at a time, the half-band
    filters' work then overlaps a recursive stage's latency instead of waiting for it. */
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

    /** Upsamples a run of block's first channels, passes the 2x samples through stage and
        downsamples the result back into block, one host sample at a time. stage maps the
        two 2x samples of one host sample, [even left, even right, odd left, odd right], to
        their outputs in the same lanes. Call it for the consecutive runs of a block, then
        finishBlock(): the samples are those of processSamplesUp, stage over the upsampled
        block and processSamplesDown. */
    template <typename Stage>
    void processRun (juce::dsp::AudioBlock<float> run, Stage&& stage) noexcept
    {
        const auto numSamples = run.getNumSamples();
        jassert (numSamples <= spareChannel.size());
        auto* left = run.getChannelPointer (0);
        const auto stereo = run.getNumChannels() > 1 && numChannels > 1;
        const auto* inRight = stereo ? run.getChannelPointer (1) : left;
        auto* outRight = stereo ? run.getChannelPointer (1) : spareChannel.data();
        auto tail = outputStage;
        for (size_t i = 0; i < numSamples; ++i)
        {
            // the direct path gives the even samples, the delayed path the odd ones
            const auto y = tail.process (down.process (stage (up.process (bothPaths (left[i], inRight[i])))));
            _mm_store_ss (left + i, y);
            _mm_store_ss (outRight + i, _mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
        }
        outputStage = tail;
    }

    /** Ends a block of processRun calls: snaps the filter states as JUCE does after each block. */
    void finishBlock() noexcept;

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
        __m128 process (__m128 x) noexcept
        {
            for (int k = 0; k < numShared; ++k)
            {
                const auto y = _mm_add_ps (_mm_mul_ps (coefficients[k], x), states[k]);
                states[k] = _mm_sub_ps (x, _mm_mul_ps (coefficients[k], y));
                x = y;
            }
            if (directHasOneMore)
            {
                auto& state = states[numShared];
                const auto& a = coefficients[numShared];
                const auto y = _mm_add_ps (_mm_mul_ps (a, x), state);
                state = _mm_sub_ps (x, _mm_mul_ps (a, y));
                x = _mm_or_ps (_mm_and_ps (directOnly, y), _mm_andnot_ps (directOnly, x));
            }
            return x;
        }

        void clear() noexcept;
        void snapToZero() noexcept;
    };

    /** What follows the down cascade: the two paths' sum and the Thiran delay. */
    struct OutputStage
    {
        __m128 delayedHalf {}; // lanes 0 and 1: the delayed path's last output
        // JUCE's fractional delay lies in [0.618, 1.618), which its Thiran line reads as
        // x[n] and x[n - 1]: only the last input and output are kept.
        bool thiranDelays = false;
        __m128 thiranAlpha {};
        __m128 thiranInput {}, thiranOutput {};

        /** One host sample in lanes 0 and 1 from the filtered [even left, even right, odd left, odd right]. */
        __m128 process (__m128 filtered) noexcept
        {
            auto y = _mm_mul_ps (_mm_add_ps (delayedHalf, filtered), _mm_set1_ps (0.5f));
            delayedHalf = _mm_movehl_ps (filtered, filtered);
            if (thiranDelays)
            {
                const auto delayed = _mm_add_ps (thiranInput, _mm_mul_ps (thiranAlpha, _mm_sub_ps (y, thiranOutput)));
                thiranInput = y;
                thiranOutput = delayed;
                y = delayed;
            }
            return y;
        }

        void clear() noexcept { delayedHalf = thiranInput = thiranOutput = _mm_setzero_ps(); }
    };

    /** [l, r, l, r]. */
    static __m128 bothPaths (float left, float right) noexcept { return _mm_setr_ps (left, right, left, right); }

    void upsample (const float* left, const float* right, float* upLeft, float* upRight, size_t numSamples) noexcept;
    void downsample (const float* upLeft, const float* upRight, float* left, float* right, size_t numSamples) noexcept;

    Cascade up, down;
    OutputStage outputStage;

    juce::AudioBuffer<float> upsampled;
    std::vector<float> spareChannel; // the second lane's output when a block has one channel
    int numChannels = 0;
    int latencySamples = 0;
};
