#include "dsp/fx/QoModDelay.h"

QoModDelay::QoModDelay()
{
    lfo.setWave (0, [] (float x) { return std::sin (juce::MathConstants<double>::twoPi * x); });
    lfo.setWave (1, [] (float x) { return 1.0 - 2.0 * std::abs (std::sin (juce::MathConstants<double>::pi * x)); });
}

void QoModDelay::setMaxDelayTimeSamp (int samples)
{
    maxDelaySamples = (float) juce::jmax (1, samples);
    if (prepared)
        delayLine.prepare ((int) numChannels, (int) maxDelaySamples + 2);
}

void QoModDelay::setDelayTime (float leftMs, float rightMs, bool newPingPong) noexcept
{
    delayTimeL = juce::jmax (0.0f, leftMs);
    delayTimeR = juce::jmax (0.0f, rightMs);
    pingPong = newPingPong;
}

void QoModDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    delayLine.prepare ((int) numChannels, (int) maxDelaySamples + 2);
    shell.prepare (spec);
    lfo.prepare (spec, 0.0003f);
    band.prepare (spec, 20.0f, 20000.0f);
    for (auto& s : delaySmoothers)
        qofx::setSteps (s, 0.9, sampleRate);
    prepared = true;

    update();
    reset();
}

void QoModDelay::reset()
{
    feedbackSamples.fill (0.0f);
    delayLine.reset();
    shell.reset();
    lfo.reset();
    for (auto& s : delaySmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    for (auto& s : feedbackSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    qofx::setSteps (stereoSmoother, 0.0001, sampleRate);
    band.reset();
}

void QoModDelay::update()
{
    lfo.setFrequency (rate);
    lfo.setStereoOffset (stereoSmoother.getNextValue());
    lfo.setDepth (0.5f * depth);
    shell.setWetProportion (mix);
    delaySmoothers[0].setTargetValue (delayTimeL);
    delaySmoothers[1].setTargetValue (delayTimeR);
    for (auto& s : feedbackSmoothers)
        s.setTargetValue (invertFeedback ? -feedback : feedback);
}

void QoModDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    const auto channels = qofx::usableChannels (block, numChannels);
    const auto n = (int) block.getNumSamples();
    auto wet = block.getSubsetChannelBlock (0, channels);

    shell.enter (wet);

    auto sweep = lfo.process ((size_t) waveIndex, channels, n);
    for (size_t c = 0; c < channels; ++c)
    {
        auto* m = sweep.getChannelPointer (c);
        for (int i = 0; i < n; ++i)
        {
            const auto ms = juce::jmax (modDepthMs + delaySmoothers[c].getNextValue() + m[i] * modDepthMs, 1.0f);
            m[i] = juce::jmin (ms * samplesPerMs, maxDelaySamples);
        }
    }

    shell.feed (wet);

    if (pingPong && channels == 2)
        processPingPong (wet, sweep, n);
    else
        processStraight (wet, sweep, channels, n);

    shell.leave (wet);
}

void QoModDelay::processStraight (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, size_t channels, int n) noexcept
{
    for (size_t c = 0; c < channels; ++c)
    {
        const auto* d = sweep.getChannelPointer (c);
        auto* x = wet.getChannelPointer (c);
        auto s = feedbackSamples[c];
        const auto ch = (int) c;
        for (int i = 0; i < n; ++i)
        {
            delayLine.pushSample (ch, x[i] - s);
            const auto y = band.processSample (ch, delayLine.popSample (ch, d[i]));
            x[i] = y;
            s = qofx::saturate (y * feedbackSmoothers[c].getNextValue());
        }
        feedbackSamples[c] = s;
    }
}

void QoModDelay::processPingPong (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, int n) noexcept
{
    auto* left = wet.getChannelPointer (0);
    auto* right = wet.getChannelPointer (1);
    const auto* dL = sweep.getChannelPointer (0);
    const auto* dR = sweep.getChannelPointer (1);
    auto s = feedbackSamples[1];
    for (int i = 0; i < n; ++i)
    {
        delayLine.pushSample (0, (left[i] + right[i]) * 0.707f - s);
        const auto yL = band.processSample (0, delayLine.popSample (0, dL[i]));
        left[i] = yL;
        feedbackSamples[0] = yL;
        delayLine.pushSample (1, yL);
        const auto yR = band.processSample (1, delayLine.popSample (1, dR[i]));
        right[i] = yR;
        s = qofx::saturate (yR * feedbackSmoothers[1].getNextValue());
    }
    feedbackSamples[1] = s;
}
