/*
 * A modulated all-pass on channel 0 over a ring of length + 1 samples. Its delay comes from a
 * raised-cosine table read at a slow phase and is recomputed only when a countdown runs out, every
 * 64 samples. processBlock cuts the input into stretches that share one delay and filters each in
 * bulk through QoRingCopy, with the same arithmetic and the same update points as calling
 * processSample per sample. prepare rebuilds the ring only when the rate changes; reset clears it
 * and restarts the sweep.
 */
#include "dsp/fx/ModulatedAPF_For_Reverb.h"
#include "dsp/fx/QoRingCopy.h"

#include <array>

ModulatedAPF_For_Reverb::ModulatedAPF_For_Reverb()
{
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;
    // The shape is 0 at phase 0 (0.46 - 0.5 + 0.04) and 1 at phase 0.5 (0.46 + 0.5 + 0.04), so the
    // delay swings from baseTime up to baseTime + excursion.
    shape.initialise ([twoPi] (float x) { return 0.46f - 0.5f * std::cos (twoPi * x) + 0.04f * std::cos (2.0f * twoPi * x); }, 0.0f, 1.0f, 128);
    makeDelayLine();
}

void ModulatedAPF_For_Reverb::setSampleRate (float rate) noexcept
{
    sampleRate = rate;
    // One sweep cycle every 10 s; the rate is floored at 1 so the division cannot be by zero.
    increment = 0.1f / juce::jmax (rate, 1.0f);
}

void ModulatedAPF_For_Reverb::prepare (const juce::dsp::ProcessSpec& spec)
{
    // A new delay time alone does not reach the ring here; it takes effect only at the next
    // makeDelayLine.
    if ((float) spec.sampleRate != sampleRate)
    {
        setSampleRate ((float) spec.sampleRate);
        makeDelayLine();
    }
    reset();
}

void ModulatedAPF_For_Reverb::makeDelayLine()
{
    const auto rate = juce::jmax (sampleRate, 1000.0f);
    // For example, 0.05 s at 48 kHz gives 2400 samples, excursion 16 / 48000 s and baseTime 0.05 -
    // 16 / 48000 s, so the sweep runs from 2384 to 2400 samples.
    length = juce::jmax (1, (int) (delayTime * rate));
    excursion = (float) excursionSamples / rate;
    baseTime = delayTime - excursion;
    buffer.allocate ((size_t) length + 1, true);
    writePos = 0;
    reset();
}

void ModulatedAPF_For_Reverb::reset()
{
    if (buffer != nullptr)
        juce::FloatVectorOperations::clear (buffer.get(), length + 1);
    // A countdown of 0 makes the next sample recompute the delay.
    countdown = 0;
    phase = 0.0f;
}

void ModulatedAPF_For_Reverb::updateDelay() noexcept
{
    countdown = updateInterval;
    delayAt (phase, wholeDelay, fraction);
}

void ModulatedAPF_For_Reverb::delayAt (float atPhase, int& whole, float& frac) const noexcept
{
    const auto lfo = shape.processSample (atPhase);
    const auto m = juce::jmax (0.0f, (lfo * excursion + baseTime) * sampleRate);
    whole = (int) std::floor (m);
    frac = juce::jmin (1.0f, m - (float) whole);
    // At the full length the second read point would wrap onto the newest sample.
    if (whole >= length)
        whole = length - 1, frac = 1.0f;
}

void ModulatedAPF_For_Reverb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0)
        return;
    processBlock (block.getChannelPointer (0), (int) block.getNumSamples());
}

void ModulatedAPF_For_Reverb::processBlock (float* samples, int n) noexcept
{
    while (n > 0)
    {
        stepPhase();
        // Tracing n = 100 with a delay of 2400 samples: the update sets the countdown to 64, the
        // stretch is 64 and the countdown drops to 1. On the next pass it reaches 0, which
        // triggers an update, and a stretch of 36 follows, just as per-sample calls would update
        // at sample 64.
        if (--countdown <= 0)
            updateDelay();
        // This sample and the ones before the next update share one delay. Their reads lie
        // at least that far back, so a stretch no longer than it never reads its own writes.
        const auto stretch = std::min ({ n, countdown, std::max (wholeDelay, 1) });
        for (int k = 1; k < stretch; ++k)
            stepPhase();
        // The first sample's decrement already happened above; this accounts for the other stretch
        // - 1, leaving the countdown at 1 or more.
        countdown -= stretch - 1;
        filterStretch (samples, stretch);
        samples += stretch;
        n -= stretch;
    }
}

void ModulatedAPF_For_Reverb::filterStretch (float* samples, int n) noexcept
{
    // A stretch never exceeds the countdown, and the countdown never exceeds updateInterval, so
    // these buffers are large enough.
    std::array<float, updateInterval> newer, older, written;
    const auto p = QoRingCopy::wrap (writePos - wholeDelay, length);
    QoRingCopy::read (buffer.get(), length, p, newer.data(), n);
    // The older tap sits one sample further back, wrapping to length - 1, the same pair that
    // processSample reads.
    QoRingCopy::read (buffer.get(), length, p == 0 ? length - 1 : p - 1, older.data(), n);
    const auto g = gain, f = fraction;
    for (int j = 0; j < n; ++j)
    {
        const auto d = newer[(size_t) j] + (older[(size_t) j] - newer[(size_t) j]) * f;
        const auto v = samples[j] + g * d;
        written[(size_t) j] = v;
        samples[j] = d - g * v;
    }
    // All reads are made before this write; because the stretch is no longer than the delay, none
    // of them needed these new values.
    QoRingCopy::write (buffer.get(), length, writePos, written.data(), n);
    writePos = QoRingCopy::wrap (writePos + n, length);
}
