#include "dsp/QoHalfBandOversampler.h"

namespace
{
// JUCE's first stage of 2x, not maximum quality.
constexpr float upTransitionWidth = 0.06f, upStopbandDb = -70.0f;
constexpr float downTransitionWidth = 0.075f, downStopbandDb = -60.0f;

/** The fractional delay JUCE's oversampler adds to round its latency up to whole samples. */
float roundingDelay (float latency) noexcept
{
    auto fraction = 1.0f - (latency - std::floor (latency));
    if (fraction == 1.0f)
        return 0.0f;
    if (fraction < 0.618f)
        fraction += 1.0f;
    return fraction;
}

/** Lanes within +-1e-8 become 0, as JUCE snaps its filter states after every block. */
__m128 snapped (__m128 v) noexcept
{
    const auto tiny = _mm_set1_ps (1.0e-8f);
    const auto keep = _mm_or_ps (_mm_cmplt_ps (v, _mm_sub_ps (_mm_setzero_ps(), tiny)), _mm_cmpgt_ps (v, tiny));
    return _mm_and_ps (keep, v);
}
} // namespace

void QoHalfBandOversampler::Cascade::design (float transitionWidth, float stopbandDb)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (transitionWidth, stopbandDb);
    std::vector<float> direct, delayed;
    for (auto* section : structure.directPath)
        direct.push_back (section->coefficients[0]);
    // the delayed path's first entry is its one-sample delay
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        delayed.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    // JUCE gives the direct path the odd section: ceil (n / 2) of n
    jassert (direct.size() == delayed.size() || direct.size() == delayed.size() + 1);
    jassert (direct.size() <= (size_t) maxSections);
    numShared = (int) delayed.size();
    directHasOneMore = direct.size() > delayed.size();
    for (size_t k = 0; k < delayed.size(); ++k)
        coefficients[k] = _mm_setr_ps (direct[k], direct[k], delayed[k], delayed[k]);
    if (directHasOneMore)
        coefficients[delayed.size()] = _mm_setr_ps (direct.back(), direct.back(), 0.0f, 0.0f);
    directOnly = _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, 0, 0));
    clear();
}

void QoHalfBandOversampler::Cascade::clear() noexcept
{
    for (auto& s : states)
        s = _mm_setzero_ps();
}

void QoHalfBandOversampler::Cascade::snapToZero() noexcept
{
    for (auto& s : states)
        s = snapped (s);
}

void QoHalfBandOversampler::prepare (int channels, int maxBlockSize)
{
    jassert (channels >= 1 && channels <= maxChannels);
    numChannels = juce::jlimit (1, maxChannels, channels);
    up.design (upTransitionWidth, upStopbandDb);
    down.design (downTransitionWidth, downStopbandDb);

    // JUCE's own figure for the filters' latency, so ours agrees with it to the bit
    const juce::dsp::Oversampling<float> designed (1, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    const auto filtersLatency = designed.getLatencyInSamples();
    const auto fraction = roundingDelay (filtersLatency);
    latencySamples = (int) std::lround (filtersLatency + fraction);
    outputStage.thiranDelays = fraction > 0.0f;
    // JUCE's Thiran line reads a delay of 1 to 1.618 as 0 whole samples and a fraction
    // above 1, so every delay from 0.618 up is read from x[n] and x[n - 1].
    outputStage.thiranAlpha = _mm_set1_ps ((1.0f - fraction) / (1.0f + fraction));

    upsampled.setSize (maxChannels, 2 * juce::jmax (1, maxBlockSize));
    spareChannel.assign ((size_t) juce::jmax (1, maxBlockSize), 0.0f);
    reset();
}

void QoHalfBandOversampler::reset() noexcept
{
    up.clear();
    down.clear();
    outputStage.clear();
    upsampled.clear();
}

juce::dsp::AudioBlock<float> QoHalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const auto numSamples = input.getNumSamples();
    jassert (2 * numSamples <= (size_t) upsampled.getNumSamples());
    const auto* left = input.getChannelPointer (0);
    const auto* right = input.getNumChannels() > 1 && numChannels > 1 ? input.getChannelPointer (1) : left;
    upsample (left, right, upsampled.getWritePointer (0), upsampled.getWritePointer (1), numSamples);
    up.snapToZero();
    return juce::dsp::AudioBlock<float> (upsampled).getSubsetChannelBlock (0, (size_t) numChannels).getSubBlock (0, 2 * numSamples);
}

void QoHalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto numSamples = output.getNumSamples();
    jassert (numSamples <= spareChannel.size());
    auto* left = output.getChannelPointer (0);
    auto* right = output.getNumChannels() > 1 && numChannels > 1 ? output.getChannelPointer (1) : spareChannel.data();
    downsample (upsampled.getReadPointer (0), upsampled.getReadPointer (numChannels > 1 ? 1 : 0), left, right, numSamples);
    down.snapToZero();
}

void QoHalfBandOversampler::finishBlock() noexcept
{
    up.snapToZero();
    down.snapToZero();
}

void QoHalfBandOversampler::upsample (const float* left, const float* right, float* upLeft, float* upRight, size_t numSamples) noexcept
{
    size_t i = 0;
    // Two input samples give four outputs per channel: one aligned-free store each.
    for (; i + 2 <= numSamples; i += 2)
    {
        const auto first = up.process (bothPaths (left[i], right[i]));
        const auto second = up.process (bothPaths (left[i + 1], right[i + 1]));
        // lanes: direct left, direct right, delayed left, delayed right
        _mm_storeu_ps (upLeft + 2 * i, _mm_shuffle_ps (first, second, _MM_SHUFFLE (2, 0, 2, 0)));
        _mm_storeu_ps (upRight + 2 * i, _mm_shuffle_ps (first, second, _MM_SHUFFLE (3, 1, 3, 1)));
    }
    for (; i < numSamples; ++i)
    {
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, up.process (bothPaths (left[i], right[i])));
        upLeft[2 * i] = lanes[0];
        upRight[2 * i] = lanes[1];
        upLeft[2 * i + 1] = lanes[2];
        upRight[2 * i + 1] = lanes[3];
    }
}

void QoHalfBandOversampler::downsample (const float* upLeft, const float* upRight, float* left, float* right, size_t numSamples) noexcept
{
    auto tail = outputStage;
    for (size_t i = 0; i < numSamples; ++i)
    {
        // [even left, even right, odd left, odd right]: the direct path takes the even samples
        const auto pair = _mm_unpacklo_ps (_mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (upLeft + 2 * i))),
                                           _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (upRight + 2 * i))));
        const auto y = tail.process (down.process (pair));
        _mm_store_ss (left + i, y);
        _mm_store_ss (right + i, _mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
    }
    outputStage = tail;
}
