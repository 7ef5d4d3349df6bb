/*
 * Look-ahead peak limiter. process writes each sample's peak magnitude into the detector buffer.
 * processLoop holds and smooths it into an envelope, turns that into a gain of threshold /
 * envelope, and delays the audio by the look-ahead through a 1024-frame ring. process then
 * multiplies the channels by that gain. The look-ahead follows the attack time and the sample
 * rate, and the dirty flag lets reset skip clearing when nothing has run since the last clear.
 */
#include "dsp/fx/QoLimiter.h"

void QoLimiter::FastEnvelope::setCoef()
{
    // 4.6051702 is ln 100, so after tc x sampleRate samples only 1 % of a step remains: 1 ms at
    // 1000 Hz is one sample, which gives a coefficient of 0.01.
    coef = std::exp (-4.6051702f / (tc * sampleRate));
}

QoLimiter::QoLimiter()
{
    atkEnv.setCoef();
    relEnv.setCoef();
}

void QoLimiter::initialize()
{
    specRate = 1000.0;
    atkEnv.setSampleRate (1000.0f);
    atkEnv.setTc (0.001f);
    relEnv.setSampleRate (1000.0f);
    relEnv.setTc (0.01f);
    lookahead = 1;
    dirty = true;
    reset();
}

void QoLimiter::setThreshDB (float dB) noexcept
{
    threshDb = dB;
    // At or below -100 dB the gain is 0; -6 dB gives about 0.501.
    threshGain = dB > -100.0f ? std::pow (10.0f, dB / 20.0f) : 0.0f;
}

void QoLimiter::updateLookahead() noexcept
{
    // The ring holds 1024 samples: a longer look-ahead would wrap its read position.
    lookahead = juce::jlimit (1, ringSize - 1, (int) (atkEnv.getTc() * (float) specRate));
}

void QoLimiter::setAtkSec (float seconds) noexcept
{
    // The floor keeps the time constant above zero, since the coefficient formula divides by it.
    atkEnv.setTc (juce::jmax (seconds, 1.0e-6f));
    updateLookahead();
}

void QoLimiter::setRelSec (float seconds) noexcept
{
    relEnv.setTc (juce::jmax (seconds, 1.0e-6f));
}

void QoLimiter::prepare (const juce::dsp::ProcessSpec& spec)
{
    specRate = spec.sampleRate;
    atkEnv.setSampleRate ((float) spec.sampleRate);
    relEnv.setSampleRate ((float) spec.sampleRate);
    // The look-ahead is a time: recompute its samples for this rate.
    updateLookahead();
    // The ring's masked indices need all 1024 frames and the other buffers need a whole block, so
    // each takes the larger size.
    const auto n = juce::jmax ((size_t) spec.maximumBlockSize, (size_t) ringSize);
    delayRing = juce::dsp::AudioBlock<float> (ringStorage, 2, n);
    gainBuf = juce::dsp::AudioBlock<float> (gainStorage, 1, n);
    detector = juce::dsp::AudioBlock<float> (detectorStorage, 1, n);
    dirty = true;
    reset();
}

void QoLimiter::reset()
{
    if (! dirty)
        return;
    delayRing.clear();
    gainBuf.clear();
    detector.clear();
    holdCounter = 0;
    writeIndex = 0;
    // Starting both at the threshold gives a gain of exactly 1 until a louder peak arrives.
    heldPeak = envelope = threshGain;
    dirty = false;
}

void QoLimiter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0 || detector.getNumSamples() == 0)
        return;

    dirty = true;
    const auto n = (int) juce::jmin (block.getNumSamples(), detector.getNumSamples());
    auto* det = detector.getChannelPointer (0);
    auto* left = block.getChannelPointer (0);
    if (block.getNumChannels() == 2)
    {
        const auto* right = block.getChannelPointer (1);
        for (int i = 0; i < n; ++i)
            det[i] = juce::jmax (std::abs (left[i]), std::abs (right[i]));
    }
    else
        for (int i = 0; i < n; ++i)
            det[i] = std::abs (left[i]);

    auto* right = block.getNumChannels() == 2 ? block.getChannelPointer (1) : nullptr;
    processLoop (left, right, det, gainBuf.getChannelPointer (0), n);

    // Only the audio went through the delay, so each held gain reduction reaches the delayed peak
    // it was computed from.
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (ch), gainBuf.getChannelPointer (0), n);
}

void QoLimiter::processLoop (float* out0, float* out1, const float* in, float* gainOut, int numSamples) noexcept
{
    auto* ring0 = delayRing.getChannelPointer (0);
    auto* ring1 = delayRing.getChannelPointer (1);
    const auto atk = atkEnv.getCoef();
    const auto rel = relEnv.getCoef();
    for (int i = 0; i < numSamples; ++i)
    {
        // Flooring at the threshold keeps the gain at or below 1.
        auto x = juce::jmax (in[i], threshGain);
        // A peak is held for lookahead samples unless a louder one restarts the hold; with
        // lookahead 1 nothing is held.
        if (++holdCounter < lookahead && x <= heldPeak)
            x = heldPeak;
        else
            heldPeak = x, holdCounter = 0;

        envelope = x + (envelope - x) * (x > envelope ? atk : rel);
        gainOut[i] = envelope == threshGain ? 1.0f : threshGain / juce::jmax (envelope, threshGain);

        // Masking also wraps negative differences: write slot 0 with a look-ahead of 240 reads
        // slot 784.
        const auto r = (writeIndex - lookahead) & ringMask;
        const auto delayed0 = ring0[r];
        ring0[writeIndex] = out0[i];
        out0[i] = delayed0;
        if (out1 != nullptr)
        {
            const auto delayed1 = ring1[r];
            ring1[writeIndex] = out1[i];
            out1[i] = delayed1;
        }
        writeIndex = (writeIndex + 1) & ringMask;
    }
    // The envelope can decay toward zero only when the threshold gain is 0; this flushes its tiny
    // values.
    if (std::abs (envelope) <= 1.0e-8f)
        envelope = 0.0f;
}
