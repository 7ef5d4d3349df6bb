/*
 * Applies feed-forward compression with one gain for all channels. setParams steps four smoothers
 * by one value per call and recomputes only the coefficients whose control moved. process takes
 * the block's detector signal and follows its magnitude with an instant-attack envelope. It
 * derives a static gain above the threshold, smooths that gain with the attack and release
 * coefficients, and multiplies every channel by it. The input peak and the largest gain are stored
 * in atomics.
 */
#include "dsp/fx/QoCompressor.h"

#include "dsp/fx/FxDetector.h"

QoCompressor::QoCompressor()
{
    // The exponential is about 20 at x = 1, so the curve maps 0..1 onto 0..1, with most of its
    // rise near the top.
    expCurve.initialise ([] (float x) { return (juce::dsp::FastMathApproximations::exp (2.9957323f * x) - 1.0f) / 19.0f; }, 0.0f, 1.0f, 128);
    calcRatioCoef (0.0f);
}

void QoCompressor::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax ((float) spec.sampleRate, 8000.0f);
    scratch = juce::dsp::AudioBlock<float> (scratchStorage, 2, spec.maximumBlockSize);
    reset();
}

void QoCompressor::reset()
{
    scratch.clear();
    const auto steps = (int) std::floor (0.001f * sampleRate);
    for (auto* s : { &threshSmoother, &attackSmoother, &releaseSmoother, &ratioSmoother })
        s->reset (steps);
    // The threshold follows its control after a reset too (not a 0 dB default until it moves).
    calcThreshold (threshSmoother.getTargetValue());
    calcRatioCoef (ratioSmoother.getTargetValue());
    calcAtkCoef (attackSmoother.getTargetValue());
    calcRelCoef (releaseSmoother.getTargetValue());
    envelope = 0.0f;
    smoothedGain = 1.0f;
}

bool QoCompressor::advance (Smoother& smoother, float target) noexcept
{
    const auto changed = smoother.getTargetValue() != target;
    smoother.setTargetValue (target);
    // Returns false only when the target is unchanged and the ramp has finished, so idle controls
    // cause no recomputation.
    if (! changed && ! smoother.isSmoothing())
        return false;
    smoother.getNextValue();
    return true;
}

void QoCompressor::setParams (float threshold, float ratioControl, float attack, float release) noexcept
{
    if (advance (threshSmoother, juce::jlimit (0.0f, 1.0f, threshold)))
    {
        calcThreshold (threshSmoother.getCurrentValue());
        calcRatioCoef (ratioSmoother.getCurrentValue());
    }
    if (advance (ratioSmoother, juce::jlimit (0.0f, 1.0f, ratioControl)))
        calcRatioCoef (ratioSmoother.getCurrentValue());
    if (advance (attackSmoother, juce::jlimit (0.0f, 1.0f, attack)))
        calcAtkCoef (attackSmoother.getCurrentValue());
    if (advance (releaseSmoother, juce::jlimit (0.0f, 1.0f, release)))
        calcRelCoef (releaseSmoother.getCurrentValue());
}

void QoCompressor::calcThreshold (float t) noexcept
{
    // Threshold control 0 gives −60 dB (0.001), and 1 gives +6 dB.
    const auto dB = 66.0f * std::pow (t, 0.7f) - 60.0f;
    threshGain = dB <= -100.0f ? 0.0f : std::pow (10.0f, dB / 20.0f);
}

void QoCompressor::calcRatioCoef (float r) noexcept
{
    ratio = 1.0f + 9.0f * expCurve.processSample (r);
    slope = 1.0f / juce::jmax (ratio, 1.0f);
    slopeMinusOne = slope - 1.0f;
    // kneeGain · env^(slope − 1) equals (threshold / env)^(1 − slope). Example: threshold 0.1,
    // ratio 4 and envelope 1 give 0.178, so the output ends 5 dB above the threshold instead of
    // 20.
    kneeGain = std::pow (threshGain, 1.0f - slope);
}

void QoCompressor::calcAtkCoef (float a) noexcept
{
    const auto ms = 1.0f + 499.0f * expCurve.processSample (a);
    const auto n = juce::jmax (0.001f * sampleRate * ms, 1.0f);
    attackCoef = juce::dsp::FastMathApproximations::exp (logTc63 / n);
}

void QoCompressor::calcRelCoef (float r) noexcept
{
    const auto ms = 8.5f + 1191.5f * expCurve.processSample (r);
    releaseCoef = juce::dsp::FastMathApproximations::exp (logTc63 / (0.001f * sampleRate * ms));
    // The fast coefficient uses a quarter of the release time and drives the level envelope, while
    // releaseCoef drives the gain.
    fastReleaseCoef = juce::dsp::FastMathApproximations::exp (logTc63 / (0.00025f * sampleRate * ms));
}

void QoCompressor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    // Samples beyond the scratch length, which prepare sets from the maximum block size, are left
    // unscaled.
    const auto n = juce::jmin (block.getNumSamples(), scratch.getNumSamples());
    auto* level = scratch.getChannelPointer (0);
    auto* gain = scratch.getChannelPointer (1);
    FxDetector::signedMax (block, gain, n);

    float peak = 0.0f;
    for (size_t i = 0; i < n; ++i)
        peak = juce::jmax (peak, level[i] = std::abs (gain[i]));
    inputPeak.store (peak, std::memory_order_relaxed);

    float largestGain = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        const auto d = level[i];
        // The envelope jumps at once to any higher level and decays by the fast coefficient.
        envelope = d < envelope ? d + (envelope - d) * fastReleaseCoef : d;
        const auto g = envelope > threshGain ? kneeGain * std::pow (envelope, slopeMinusOne) : 1.0f;
        // A falling gain means more reduction, so it follows the attack coefficient; a rising gain
        // follows the release coefficient.
        const auto c = g < smoothedGain ? attackCoef : releaseCoef;
        smoothedGain = g + (smoothedGain - g) * c;
        gain[i] = smoothedGain;
        largestGain = juce::jmax (largestGain, std::abs (smoothedGain));
    }
    gainMeter.store (largestGain, std::memory_order_relaxed);

    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (ch), gain, (int) n);
    if (std::abs (envelope) <= 1.0e-8f)
        envelope = 0.0f;
}
