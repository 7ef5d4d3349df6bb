/*
 * Runs a per-channel chorus in place. The dry signal is stored first, and a two-wave LFO yields a
 * sweep per channel that becomes delay times in samples. Each sample is band-limited, pushed into
 * the delay line with the feedback subtracted, and read back at that time before the dry/wet mix.
 * update passes the rate, depth, mix and smoother targets on, and prepare calls it before reset.
 */
#include "dsp/fx/QoChorus.h"

QoChorus::QoChorus()
{
    // Wave 0 is the sine raised into 0..1 and bent by the 0.7 power, which lifts the lower part of
    // the sweep.
    lfo.setWave (0, [] (float x) { return std::pow ((std::sin (juce::MathConstants<double>::twoPi * x) + 1.0) * 0.5, 0.7); });
    lfo.setWave (1, [] (float x)
                {
                    const double t = x <= 0.5f ? 2.0 * x : 2.0 - 2.0 * x;
                    return std::pow (t, 1.5);
                });
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    lfo.prepare (spec, 0.04f);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    band.prepare (spec, 20.0f, 20000.0f);

    // Room for the longest centre plus the full swing at this rate (5000 samples is too few from 48 kHz).
    delayLine.prepare ((int) numChannels, qofx::capacityFor (maxCentreMs + modSwingMs, sampleRate));
    dryWet.prepare (spec);

    update();
    reset();
}

void QoChorus::reset()
{
    feedbackSamples.fill (0.0f);
    delayLine.reset();
    dryWet.reset();
    lfo.reset();
    for (auto& s : centreSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    for (auto& s : feedbackSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    band.reset();
}

void QoChorus::setHpFreq (float x)
{
    band.setHighPassHz (qofx::highPassHz (x));
}

void QoChorus::setLpFreq (float x)
{
    band.setLowPassHz (qofx::lowPassHz (x));
}

void QoChorus::update()
{
    lfo.setFrequency (rate);
    lfo.setDepth (0.99999f * depth);
    dryWet.setWetMixProportion (qofx::proportion (mix));
    for (auto& s : centreSmoothers)
        s.setTargetValue (centreDelayMs);
    for (auto& s : feedbackSmoothers)
        s.setTargetValue (invertFeedback ? -feedback : feedback);
}

void QoChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    dryWet.pushDrySamples (wet);

    auto sweep = lfo.process ((size_t) juce::jlimit (0, 1, waveIndex), channels, n);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* d = sweep.getChannelPointer (c);
        qofx::toDelaySamples (d, centreSmoothers[c], modSwingMs, samplesPerMs, n);

        auto* x = wet.getChannelPointer (c);
        auto s = feedbackSamples[c];
        const auto ch = (int) c;
        // Example: a filtered sample of 0.5 and a delayed sample of 0.4 give 1.3 · (0.075 + 0.46)
        // ≈ 0.696.
        for (int i = 0; i < n; ++i)
        {
            // The input filters run here rather than in passes of their own.
            const auto filtered = band.processSample (ch, x[i]);
            // Because s is subtracted, a positive feedback setting feeds back inverted;
            // invertFeedback makes the loop additive.
            delayLine.pushSample (ch, filtered - s);
            const auto y = delayLine.popSample (ch, d[i]);
            x[i] = 1.3f * (0.15f * filtered + 1.15f * y);
            s = y * feedbackSmoothers[c].getNextValue();
        }
        feedbackSamples[c] = qofx::flushed (s);
    }

    dryWet.mixWetSamples (wet);
}
