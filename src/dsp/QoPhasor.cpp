/*
 * Generates a 0..1 phase ramp with an output offset, a linear frequency glide and optional
 * alignment to the host's beat position. setFrequency starts a glide of rampLength samples, which
 * prepare sets to 10 ms. With no glide running, process writes straight into channel 0 with a
 * fixed increment. During a glide it fills the internal buffer through processSample, so prepare
 * must have sized that buffer first. writeChannels then copies the ramp to channel 0 and a
 * width-shifted copy to channel 1.
 */
#include "dsp/QoPhasor.h"

#include <cmath>

namespace qo::qodsp
{
namespace
{
// Truncating remainder by 1; the phases and rates it sees are non-negative.
template <typename T>
T wrapPhase (T x) noexcept
{
    return std::fmod (x, T (1));
}

// x - floor(x) within [0, 1) for any sign, used for the shifted second channel.
template <typename T>
T fractional (T x) noexcept
{
    return x - std::floor (x);
}
} // namespace

template <typename T>
void QoPhasor<T>::setBpm (T newBpm) noexcept
{
    // The floor of 10 BPM keeps the division in updateSamplesPerBeat finite.
    bpm = std::max (newBpm, T (10));
    updateSamplesPerBeat();
}

template <typename T>
void QoPhasor<T>::setFrequency (T hz) noexcept
{
    const auto frequency = std::abs (hz);
    // Repeating the current target leaves a running glide untouched instead of restarting it.
    if (frequency == targetFrequency)
        return;

    // rampLength stays 0 until prepare, so before then every change is immediate.
    if (rampLength < 1)
    {
        rampSamplesLeft = 0;
        currentFrequency = targetFrequency = frequency;
        return;
    }
    targetFrequency = frequency;
    rampSamplesLeft = rampLength;
    // For example, going from 1 Hz to 2 Hz at 48 kHz spreads the change over 480 samples of 1/480
    // Hz each.
    rampStep = (frequency - currentFrequency) / T (rampLength);
}

template <typename T>
void QoPhasor<T>::setFrequencyWithoutSmooth (T hz) noexcept
{
    rampSamplesLeft = 0;
    currentFrequency = targetFrequency = std::abs (hz);
}

template <typename T>
void QoPhasor<T>::setPhaseOffset (T newOffset) noexcept
{
    if (newOffset != phaseOffset)
        phaseOffset = std::max (std::min (newOffset, T (0.9999)), T (0));
}

template <typename T>
T QoPhasor<T>::getNonOffsetCurPhasePos() const noexcept
{
    const auto p = phase - phaseOffset;
    return p < T (0) ? p + T (1) : p;
}

template <typename T>
T QoPhasor<T>::hostPhase (T ppq) const noexcept
{
    // Beyond the mantissa's integer range the fraction is meaningless: treat it as 0.
    constexpr T integerLimit = std::is_same_v<T, float> ? T (8388608.0) : T (4503599627370496.0);
    // Beats times seconds per beat times Hz gives cycles. For example, ppq 2 at 120 BPM is 1 s,
    // and at 0.75 Hz that yields phase 0.75. The glide's target frequency is used, not the current
    // one.
    const auto cycles = ppq * samplesPerBeat * invSampleRate * targetFrequency;
    // The limits are 2^23 for float and 2^52 for double.
    return std::abs (cycles) < integerLimit ? cycles - std::floor (cycles) : T (0);
}

template <typename T>
void QoPhasor<T>::syncToHost (T ppq) noexcept
{
    if (synced)
        phase = hostPhase (ppq);
}

template <typename T>
void QoPhasor<T>::syncToHost2 (T ppq) noexcept
{
    if (! synced)
        return;

    const auto target = hostPhase (ppq);
    // A phase within 0.01 of the target snaps to it; otherwise it moves 3 % of the distance per
    // call.
    phase = std::abs (phase - target) < T (0.01) ? target : T (0.97) * phase + T (0.03) * target;
}

template <typename T>
void QoPhasor<T>::syncToHost3 (T ppq) noexcept
{
    if (! synced)
        return;

    const auto target = hostPhase (ppq);
    if (std::abs (phase - target) < T (0.001))
        phase = target;
}

template <typename T>
void QoPhasor<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    rampSamplesLeft = 0;
    currentFrequency = targetFrequency;
    // The 1 kHz floor keeps invSampleRate finite and rampLength at 10 samples or more.
    sampleRate = std::max (T (spec.sampleRate), T (1000));
    rampLength = (int) (sampleRate * T (0.01));
    invSampleRate = T (1) / sampleRate;
    // This buffer bounds the glide path, which writes at most this many samples per call.
    buffer.resize (juce::jlimit (16, 4096, (int) spec.maximumBlockSize));
    phase = T (0);
    prepared = true;
    updateSamplesPerBeat();
}

template <typename T>
T QoPhasor<T>::nextFrequency() noexcept
{
    if (rampSamplesLeft <= 0)
        return targetFrequency;

    // The final glide sample lands exactly on the target, so rounding in rampStep does not
    // accumulate.
    if (--rampSamplesLeft == 0)
        currentFrequency = targetFrequency;
    else
        currentFrequency += rampStep;
    return currentFrequency;
}

template <typename T>
T QoPhasor<T>::processSample() noexcept
{
    const auto frequency = nextFrequency();
    // The offset is added only to the output, so phase itself stays free of the offset.
    const auto out = wrapPhase (phase + phaseOffset);
    phase = wrapPhase (phase + frequency * invSampleRate);
    return out;
}

template <typename T>
void QoPhasor<T>::writeChannels (juce::dsp::AudioBlock<T>& block, const T* ramp, int numSamples) const noexcept
{
    auto* first = block.getChannelPointer (0);
    if (first != ramp)
        std::copy (ramp, ramp + numSamples, first);

    if (block.getNumChannels() < 2)
        return;

    auto* second = block.getChannelPointer (1);
    // width is read once per block, since another thread may store it.
    const auto shift = width.load();
    if (shift == T (0))
    {
        std::copy (ramp, ramp + numSamples, second);
        return;
    }
    for (int i = 0; i < numSamples; ++i)
        second[i] = fractional (ramp[i] + shift);
}

template <typename T>
bool QoPhasor<T>::process (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    if (numSamples <= 0)
        return false;

    const auto startPhase = phase;

    if (rampSamplesLeft <= 0)
    {
        const auto inc = targetFrequency * invSampleRate;
        auto* out = block.getChannelPointer (0);
        auto p = phase;
        for (int i = 0; i < numSamples; ++i)
        {
            out[i] = wrapPhase (p + phaseOffset);
            p = wrapPhase (p + inc);
        }
        // The stored phase is advanced by one product instead of being copied from p, so the
        // loop's per-sample rounding does not carry into it.
        phase = wrapPhase (phase + inc * T (numSamples));
        writeChannels (block, out, numSamples);
    }
    else
    {
        jassert (numSamples <= buffer.size());
        // Only the first buffer.size() samples are written when a longer block arrives.
        numSamples = std::min (numSamples, buffer.size());
        auto* ramp = buffer.getRawDataPointer();
        for (int i = 0; i < numSamples; ++i)
            ramp[i] = processSample();
        writeChannels (block, ramp, numSamples);
    }

    // The result is true when the phase ends below its start. For example, a start of 0.9 advanced
    // by 0.2 ends at 0.1.
    return phase < startPhase;
}

template class QoPhasor<float>;
template class QoPhasor<double>;
} // namespace qo::qodsp
