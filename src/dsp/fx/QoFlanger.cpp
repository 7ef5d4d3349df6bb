/*
 * Implements the flanger. prepare sizes the delay ring and band filters, then calls update and
 * reset. Each setter stores its value and calls update, which passes rate, stereo offset, depth,
 * mix and the smoother targets on to the parts. Each block, process saves the dry signal and turns
 * the LFO sweep into per-sample delay lengths. It then runs both channels through delay, band
 * filters and saturated feedback one sample at a time, and mixes wet with dry. The last feedback
 * value is carried from block to block in feedbackSamples.
 */
#include "dsp/fx/QoFlanger.h"

QoFlanger::QoFlanger()
{
    // Wave 0 is a sine shifted by three quarters of a cycle and raised into 0..1: at x = 0 it
    // gives (sin(1.5π) + 1) / 2 = 0, so the sweep starts at its lowest point.
    lfo.setWave (0, [] (float x) { return (std::sin (juce::MathConstants<double>::twoPi * (x + 0.75)) + 1.0) * 0.5; });
    // Wave 1 is a triangle squared: 0 at x = 0 and 1, 1 at x = 0.5, and x = 0.25 gives 0.5² =
    // 0.25.
    lfo.setWave (1, [] (float x)
                {
                    const double t = 1.0 - 2.0 * std::abs (x - 0.5);
                    return t * t;
                });
}

void QoFlanger::prepare (const juce::dsp::ProcessSpec& spec)
{
    lfo.prepare (spec, 0.0003f);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    // Feedback, smoothers and delay state hold two channels, so at most two are processed.
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    band.prepare (spec, 100.0f, 14000.0f);

    // The ring holds at least 0.3 s (13230 samples at 44.1 kHz), or more if the longest centre
    // plus the full swing plus the fixed 31 samples needs it.
    delayLine.prepare (2, juce::jmax ((int) (0.3f * (float) sampleRate), qofx::capacityFor (maxCentreMs + modSwingMs, sampleRate) + (int) fixedDelaySamples));
    dryWet.prepare (spec, 0);

    // update runs first so the LFO, mixer and smoother targets carry the current settings before
    // reset clears the running state.
    update();
    reset();
}

void QoFlanger::reset()
{
    // Clearing the carried feedback keeps a new run from starting with the previous loop's last
    // output.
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

    // The dry copy is taken before the wet path overwrites the buffer in place.
    dryWet.pushDrySamples (wet);

    auto sweep = lfo.process ((size_t) waveIndex, channels, n);
    for (size_t c = 0; c < channels; ++c)
        qofx::toDelaySamples (sweep.getChannelPointer (c), centreSmoothers[c], modSwingMs, samplesPerMs, n);

    // Both channels' filters and feedback run as the lanes of one register; a mono block as
    // the left lane of a pair whose right lane is dropped.
    auto* left = wet.getChannelPointer (0);
    // With one channel, right aliases left; right[i] is written before left[i], so the left lane's
    // result is the one kept.
    auto* right = wet.getChannelPointer (channels - 1);
    const auto* delayLeft = sweep.getChannelPointer (0);
    const auto* delayRight = sweep.getChannelPointer (channels - 1);
    auto filters = band.beginRun();
    // Lanes 0 and 1 start from the previous block's saturated feedback; lanes 2 and 3 stay zero.
    auto s = _mm_setr_ps (feedbackSamples[0], feedbackSamples[1], 0.0f, 0.0f);
    for (int i = 0; i < n; ++i)
    {
        // Input plus the previous sample's feedback is pushed before the read, so the loop delay
        // is the 31 fixed samples plus the swept part.
        delayLine.pushSample (0, left[i] + s[0]);
        delayLine.pushSample (1, right[i] + s[1]);
        const auto delayed = _mm_setr_ps (delayLine.popSample (0, fixedDelaySamples + delayLeft[i]),
                                          delayLine.popSample (1, fixedDelaySamples + delayRight[i]), 0.0f, 0.0f);
        const auto y = filters.processSample (delayed);
        right[i] = y[1];
        left[i] = y[0];
        const auto gain = _mm_setr_ps (feedbackSmoothers[0].getNextValue(), feedbackSmoothers[1].getNextValue(), 0.0f, 0.0f);
        // The saturated, gain-scaled filter output becomes the next sample's feedback.
        s = qofx::saturate (_mm_mul_ps (y, gain));
    }
    band.finishRun (filters);
    feedbackSamples = { qofx::flushed (s[0]), qofx::flushed (s[1]) };

    dryWet.mixWetSamples (wet);
}
