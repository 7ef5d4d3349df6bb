/*
 * Each block, the gate turns the channels into one detector signal and smooths its square with a
 * one-pole filter into an RMS level. It compares each level with the threshold and passes the 0/1
 * closed flag through peak ballistics. The smoothed flag scales the range in dB into a gain that
 * multiplies every channel. The peak RMS and the first channel's largest output sample go to
 * atomic meters.
 */
#include "dsp/fx/QoGate.h"

#include "dsp/fx/FxDetector.h"

QoGate::QoGate()
{
    // The curve 1/(9x + 1) gives 1 (0 dB) at x = 0 and 1/5.5 (about -14.8 dB) at 0.5; at 1 it
    // falls to 1e-8, which setParams clamps to -100 dB.
    ratioCurve.initialise ([] (float x) { return x >= 1.0f ? 1.0e-8f : 1.0f / (9.0f * x + 1.0f); }, 0.0f, 1.0f, 128);
    ballistics.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::peak);
}

void QoGate::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax ((float) spec.sampleRate, 8000.0f);
    // A one-pole coefficient for a 10 ms time constant: about 0.00226 at 44.1 kHz.
    rmsCoef = 1.0f - std::exp (-100.0f / (float) spec.sampleRate);
    ballistics.prepare ({ spec.sampleRate, spec.maximumBlockSize, 1 });
    scratch = juce::dsp::AudioBlock<float> (scratchStorage, 2, spec.maximumBlockSize);
    reset();
}

void QoGate::reset()
{
    // The threshold stays as set: a reset is no reason to close the gate at 0 dB.
    scratch.clear();
    ballistics.reset();
}

void QoGate::setParams (float threshold, float range, float attack, float release) noexcept
{
    // Threshold 0 maps to -60 dB (gain 0.001), 0.5 to -30 dB (about 0.0316), and 1 to 0 dB (gain
    // 1).
    const auto dB = 60.0f * (juce::jlimit (0.0f, 1.0f, threshold) - 1.0f);
    threshGain = dB <= -100.0f ? 0.0f : std::pow (10.0f, dB / 20.0f);
    const auto v = ratioCurve.processSample (juce::jlimit (0.0f, 1.0f, range));
    depthDb = v <= 0.0f ? -100.0f : juce::jmax (-100.0f, 20.0f * std::log10 (v));
    ballistics.setAttackTime (attackMs (juce::jlimit (0.0f, 1.0f, attack)));
    ballistics.setReleaseTime (releaseMs (juce::jlimit (0.0f, 1.0f, release)));
}

void QoGate::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto n = juce::jmin (block.getNumSamples(), scratch.getNumSamples());
    auto* det = scratch.getChannelPointer (0);
    // Fills det with one detector value per sample of the block.
    FxDetector::signedMax (block, det, n);

    float rmsPeak = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        // Smoothing the square and taking the root gives an RMS level.
        rmsState = (1.0f - rmsCoef) * rmsState + rmsCoef * det[i] * det[i];
        det[i] = std::sqrt (rmsState);
        rmsPeak = juce::jmax (rmsPeak, det[i]);
    }
    // Setting tiny values to zero lets a long silence settle at exactly zero instead of decaying
    // through ever smaller values.
    if (std::abs (rmsState) <= 1.0e-8f)
        rmsState = 0.0f;
    rmsMeter.store (rmsPeak, std::memory_order_relaxed);

    for (size_t i = 0; i < n; ++i)
    {
        const auto closing = std::abs (det[i]) < threshGain ? 1.0f : 0.0f;
        // Peak ballistics uses the attack time while the flag rises toward closed and the release
        // time while it falls back, so attack sets how fast the gate shuts.
        const auto s = ballistics.processSample (0, closing);
        const auto dB = depthDb * s;
        // s = 0 gives gain 1; s = 1 gives the full depth, for example 10^(-14.8 / 20) ≈ 0.18; any
        // level at or below -100 dB becomes silence.
        det[i] = dB > -100.0f ? std::pow (10.0f, dB * 0.05f) : 0.0f;
    }
    ballistics.snapToZero();

    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (ch), det, (int) n);

    float outPeak = 0.0f;
    if (block.getNumChannels() > 0)
        for (size_t i = 0; i < n; ++i)
            outPeak = juce::jmax (outPeak, block.getSample (0, (int) i));
    outputMeter.store (outPeak, std::memory_order_relaxed);
}
