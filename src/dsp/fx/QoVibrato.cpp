/*
 * Runs a fully wet swept-delay vibrato on up to two channels. The constructor gives the LFO a
 * raised-sine wave; prepare sizes the delay line and band filters and must come before process.
 * Setters pass rate, depth and centre delay through update to the LFO and the per-channel
 * smoothers. Each block takes one sweep row per channel from the LFO, turns it into delay samples
 * and reads the filtered input back through the delay line.
 */
#include "dsp/fx/QoVibrato.h"

QoVibrato::QoVibrato()
{
    // The sine is shifted into 0..1 and raised to 0.7, which lifts its lower half: phase 0 gives
    // 0.5^0.7 ≈ 0.62, phase 0.75 gives 0.
    lfo.setWave (0, [] (float x) { return std::pow ((std::sin (juce::MathConstants<double>::twoPi * x) + 1.0) * 0.5, 0.7); });
}

void QoVibrato::prepare (const juce::dsp::ProcessSpec& spec)
{
    lfo.prepare (spec, 0.05f);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    band.prepare (spec, 20.0f, 20000.0f);
    delayLine.prepare ((int) numChannels, qofx::capacityFor (maxCentreMs + modSwingMs, sampleRate));

    update();
    reset();
}

void QoVibrato::reset()
{
    delayLine.reset();
    lfo.reset();
    for (auto& s : centreSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    band.reset();
}

void QoVibrato::setHpFreq (float x)
{
    band.setHighPassHz (qofx::highPassHz (x));
}

void QoVibrato::setLpFreq (float x)
{
    band.setLowPassHz (qofx::lowPassHz (x));
}

void QoVibrato::update()
{
    lfo.setFrequency (rate);
    lfo.setDepth (0.99999f * depth);
    for (auto& s : centreSmoothers)
        s.setTargetValue (centreDelayMs);
}

void QoVibrato::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    // Always fully wet, so no dry path is kept.

    auto sweep = lfo.process (0, channels, n);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* d = sweep.getChannelPointer (c);
        qofx::toDelaySamples (d, centreSmoothers[c], modSwingMs, samplesPerMs, n);
        auto* x = wet.getChannelPointer (c);
        const auto ch = (int) c;
        for (int i = 0; i < n; ++i)
        {
            // The input filters run here rather than in passes of their own.
            delayLine.pushSample (ch, band.processSample (ch, x[i]));
            x[i] = delayLine.popSample (ch, d[i]);
        }
    }
}
