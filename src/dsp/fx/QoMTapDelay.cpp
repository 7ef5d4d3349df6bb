#include "dsp/fx/QoMTapDelay.h"

QoMTapDelay::QoMTapDelay()
{
    lfo.setWave (0, [] (float x) { return std::sin (juce::MathConstants<double>::twoPi * x); });
    lfo.setWave (1, [] (float x) { return 1.0 - 2.0 * std::abs (std::sin (juce::MathConstants<double>::pi * x)); });
}

void QoMTapDelay::setDelayTime (float leftMs, float rightMs, float spread, bool newPingPong) noexcept
{
    delayTimeL = juce::jmax (0.0f, leftMs);
    delayTimeR = juce::jmax (0.0f, rightMs);
    pingPong = newPingPong;
    for (auto& s : spreadSmoothers)
        s.setTargetValue (juce::jmax (0.0f, spread));
}

void QoMTapDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    const auto capacity = (int) std::round (lineSeconds * sampleRate);
    for (auto& line : tapLines)
    {
        line.prepare ((int) numChannels, capacity + 2);
    }
    shell.prepare (spec);
    lfo.prepare (spec, 0.0003f);
    band.prepare (spec, 20.0f, 20000.0f);
    for (auto& s : delaySmoothers)
        qofx::setSteps (s, 0.9, sampleRate);

    update();
    reset();
}

void QoMTapDelay::reset()
{
    feedbackSamples.fill (0.0f);
    for (auto& line : tapLines)
        line.reset();
    shell.reset();
    lfo.reset();
    for (auto& s : delaySmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    for (auto& s : feedbackSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    for (auto& s : spreadSmoothers)
        qofx::setSteps (s, 0.2, sampleRate);
    qofx::setSteps (stereoSmoother, 0.0001, sampleRate);
    band.reset();
}

void QoMTapDelay::update()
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

void QoMTapDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    const auto channels = qofx::usableChannels (block, numChannels);
    const auto n = (int) block.getNumSamples();
    auto wet = block.getSubsetChannelBlock (0, channels);

    shell.enter (wet);

    auto sweep = lfo.process ((size_t) waveIndex, channels, n);

    shell.feed (wet);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* m = sweep.getChannelPointer (c);
        auto* x = wet.getChannelPointer (c);
        auto phi = feedbackSamples[c];
        const auto ch = (int) c;
        for (int i = 0; i < n; ++i)
        {
            const auto d = juce::jmax (modDepthMs + delaySmoothers[c].getNextValue() + m[i] * modDepthMs, 1.0f) * samplesPerMs;
            const auto s = spreadSmoothers[c].getNextValue();
            const float tapDelays[numTaps] { d, (1.0f + s) * d, (1.0f + 2.0f * s) * d, (1.0f + 3.0f * s) * d };
            for (size_t t = 0; t < (size_t) numTaps; ++t)
                tapLines[t].pushSample (ch, t == numTaps - 1 ? x[i] - phi : x[i]);
            const auto y1 = tapLines[0].popSample (ch, tapDelays[0]);
            const auto y2 = tapLines[1].popSample (ch, tapDelays[1]);
            const auto y3 = tapLines[2].popSample (ch, tapDelays[2]);
            const auto y4 = tapLines[3].popSample (ch, tapDelays[3]);
            const auto y = band.processSample (ch, (y4 + y3) + (y1 + y2));
            x[i] = y;
            phi = qofx::saturate (y * feedbackSmoothers[c].getNextValue());
        }
        feedbackSamples[c] = phi;
    }

    shell.leave (wet);
}
