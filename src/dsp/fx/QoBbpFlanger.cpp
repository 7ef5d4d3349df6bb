/*
 * A flanger of three delay units whose delays follow one phasor ramp, offset by thirds. Each unit
 * reads a triangular window weight from the raw ramp, then scales the ramp by its depth and turns
 * it into a delay in samples. For each sample, every unit pushes the input plus its own saturated
 * feedback, pops at its delay, and adds to a window-weighted sum. The sum is band-limited, passed
 * through the output gain and mixed with the dry signal. prepare must run before process.
 */
#include "dsp/fx/QoBbpFlanger.h"

QoBbpFlanger::QoBbpFlanger()
{
    // A triangle: 0 at ramp 0 and 1, 1 at 0.5, 0.5 at 0.25.
    qofx::buildWave (windowTable, [] (float x) { return 1.0f - 2.0f * std::abs (x - 0.5f); });
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    outputGain.setGainLinear (1.0f);
}

void QoBbpFlanger::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    phasor.freqRampSeconds = 0.0003f;
    phasor.prepare (spec);
    outputGain.prepare (spec);
    outputGain.setRampDurationSeconds (0.04);
    dryWet.prepare (spec);
    band.prepare (spec, 180.0f, 12000.0f);
    for (auto& u : units)
    {
        // At least 0.1 s of samples, and enough for the longest sweep plus its guard samples.
        u.delayLine.prepare ((int) numChannels, juce::jmax ((int) (0.1f * (float) sampleRate), qofx::capacityFor (sweepMs, sampleRate)));
        // process writes n samples into these buffers, so a block may be no longer than
        // maximumBlockSize.
        u.window.setSize (2, (int) spec.maximumBlockSize);
        u.ramp.setSize (2, (int) spec.maximumBlockSize);
        qofx::setSteps (u.depthSmoother, 0.05, sampleRate);
    }
    // update comes before reset, so reset snaps each depth to the new target at once instead of
    // ramping to it.
    update();
    reset();
}

void QoBbpFlanger::reset()
{
    for (auto& u : units)
    {
        u.delayLine.reset();
        u.window.clear();
        u.ramp.clear();
        u.feedbackSamples.fill (0.0f);
        u.depthSmoother.setCurrentAndTargetValue (u.depthSmoother.getTargetValue());
    }
    dryWet.reset();
    outputGain.reset();
    // About 0.1 ms of steps, for example floor(4.8) = 4 at 48 kHz.
    qofx::setSteps (stereoSmoother, 0.0001, sampleRate);
    for (auto& s : feedbackSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    phasor.reset();
    band.reset();
}

void QoBbpFlanger::update()
{
    for (auto& u : units)
        u.depthSmoother.setTargetValue (depth);
    dryWet.setWetMixProportion (mix);
    phasor.setFrequency (rate);
    // The stereo offset smoother advances one step per update call, not per sample.
    phasor.setStereoOffset (stereoSmoother.getNextValue());
    for (auto& s : feedbackSmoothers)
        s.setTargetValue (invertFeedback ? -feedback : feedback);
}

void QoBbpFlanger::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);
    // The dry copy must be taken before the wet block is overwritten in place.
    dryWet.pushDrySamples (wet);

    juce::dsp::AudioBlock<float> ramp0 (units[0].ramp);
    ramp0 = ramp0.getSubBlock (0, (size_t) n);
    phasor.process (ramp0, n);
    constexpr std::array<float, numUnits> offsets { 0.0f, 0.6666667f, 0.3333333f };
    for (size_t c = 0; c < channels; ++c)
    {
        auto* p0 = units[0].ramp.getWritePointer ((int) c);
        // Wave 0 runs the ramp backwards.
        if (waveIndex == 0)
            for (int i = 0; i < n; ++i)
                p0[i] = 1.0f - p0[i];
        for (size_t u = 1; u < (size_t) numUnits; ++u)
        {
            auto* p = units[u].ramp.getWritePointer ((int) c);
            for (int i = 0; i < n; ++i)
                p[i] = std::fmod (p0[i] + offsets[u], 1.0f);
        }
    }
    for (auto& u : units)
    {
        for (size_t c = 0; c < channels; ++c)
        {
            const auto* p = u.ramp.getReadPointer ((int) c);
            auto* w = u.window.getWritePointer ((int) c);
            for (int i = 0; i < n; ++i)
                w[i] = windowTable.processSample (p[i]);
        }
        juce::dsp::AudioBlock<float> r (u.ramp);
        r = r.getSubBlock (0, (size_t) n);
        qofx::applyDepth (u.depthSmoother, r, channels, n);
        for (size_t c = 0; c < channels; ++c)
        {
            auto* d = u.ramp.getWritePointer ((int) c);
            for (int i = 0; i < n; ++i)
                d[i] = juce::jmax (sweepMs * d[i], 0.0f) * samplesPerMs;
        }
    }

    for (size_t c = 0; c < channels; ++c)
    {
        auto* x = wet.getChannelPointer (c);
        const auto ch = (int) c;
        for (int i = 0; i < n; ++i)
        {
            std::array<float, numUnits> y {};
            float sum = 0.0f;
            for (size_t u = 0; u < (size_t) numUnits; ++u)
            {
                auto& unit = units[u];
                // The feedback added here is the unit's saturated output from the previous sample.
                unit.delayLine.pushSample (ch, x[i] + unit.feedbackSamples[c]);
                y[u] = unit.delayLine.popSample (ch, unit.ramp.getSample (ch, i));
                sum += unit.window.getSample (ch, i) * y[u];
            }
            // All units are popped before any feedback is stored, so each unit's next input uses
            // this sample's output, bounded by the tanh saturation.
            const auto g = feedbackSmoothers[c].getNextValue();
            for (size_t u = 0; u < (size_t) numUnits; ++u)
                units[u].feedbackSamples[c] = qofx::saturate (y[u] * g);
            // The band limits act on the output, leaving the sweep's loops full-band.
            x[i] = band.processSample (ch, sum);
        }
    }

    // Feedback states are flushed once per block, not per sample.
    for (auto& u : units)
        for (auto& s : u.feedbackSamples)
            s = qofx::flushed (s);

    juce::dsp::ProcessContextReplacing<float> wetContext (wet);
    // Only the wet signal takes the output gain, before it is mixed with the dry.
    outputGain.process (wetContext);
    dryWet.mixWetSamples (wet);
}
