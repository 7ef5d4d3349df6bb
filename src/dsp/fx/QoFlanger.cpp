#include "dsp/fx/QoFlanger.h"

QoFlanger::QoFlanger()
{
    lfo.setWave (0, [] (float x) { return (std::sin (juce::MathConstants<double>::twoPi * (x + 0.75)) + 1.0) * 0.5; });
    lfo.setWave (1, [] (float x)
                {
                    const double t = 1.0 - 2.0 * std::abs (x - 0.5);
                    return t * t;
                });
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoFlanger::prepare (const juce::dsp::ProcessSpec& spec)
{
    lfo.prepare (spec, 0.0003f);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    band.prepare (spec, 100.0f, 14000.0f);

    delayLine.prepare ((int) numChannels, juce::jmax ((int) (0.3f * (float) sampleRate),
                                                   qofx::capacityFor (maxCentreMs + modSwingMs, sampleRate) + (int) fixedDelaySamples));
    dryWet.prepare (spec);

    update();
    reset();
}

void QoFlanger::reset()
{
    feedbackSamples.fill (0.0f);
    delayLine.reset();
    dryWet.reset();
    lfo.reset();
    for (auto& s : centreSmoothers)
        qofx::setSteps (s, 0.055, sampleRate);
    for (auto& s : feedbackSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    qofx::setSteps (stereoSmoother, 0.0001, sampleRate);
    band.reset();
}

void QoFlanger::setHpFreq (float x)
{
    band.setHighPassHz (qofx::highPassHz (x));
}

void QoFlanger::update()
{
    lfo.setFrequency (rate);
    lfo.setStereoOffset (stereoSmoother.getNextValue());
    lfo.setDepth (depth);
    dryWet.setWetMixProportion (mix);
    for (auto& s : centreSmoothers)
        s.setTargetValue (centreDelayMs);
    for (auto& s : feedbackSmoothers)
        s.setTargetValue (invertFeedback ? -feedback : feedback);
}

void QoFlanger::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    dryWet.pushDrySamples (wet);

    auto sweep = lfo.process ((size_t) waveIndex, channels, n);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* d = sweep.getChannelPointer (c);
        qofx::toDelaySamples (d, centreSmoothers[c], modSwingMs, samplesPerMs, n);
        auto* x = wet.getChannelPointer (c);
        auto s = feedbackSamples[c];
        const auto ch = (int) c;
        for (int i = 0; i < n; ++i)
        {
            delayLine.pushSample (ch, x[i] + s);
            auto y = delayLine.popSample (ch, fixedDelaySamples + d[i]);
            y = band.processSample (ch, y);
            x[i] = y;
            s = qofx::saturate (y * feedbackSmoothers[c].getNextValue());
        }
        feedbackSamples[c] = qofx::flushed (s);
    }

    dryWet.mixWetSamples (wet);
}
