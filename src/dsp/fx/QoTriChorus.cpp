/*
 * Runs a three-voice chorus over up to two channels. The constructor fills one triangle table per
 * voice, each shifted by a third of a cycle. prepare sizes the delay line, LFO buffer and
 * smoothers, and must run before process. Setters store a value and call update, which hands the
 * values to the phasor, the per-voice smoothers and the dry/wet mixer. Each block pushes the dry
 * signal, turns one phasor row into per-voice delay rows, runs the filtered input through the
 * delay line and mixes the wet result back in.
 */
#include "dsp/fx/QoTriChorus.h"

QoTriChorus::QoTriChorus()
{
    // Per-voice phase shifts applied inside each table, so all voices can read one shared phasor
    // row: voice 1 has no shift, voice 0 is a third ahead and voice 2 two thirds ahead.
    const std::array<float, numVoices> phaseOffsets { 0.333333f, 0.0f, 0.666666f };
    for (size_t v = 0; v < (size_t) numVoices; ++v)
    {
        const auto o = phaseOffsets[v];
        // Triangle from 0 at phase 0 up to 1 at phase 0.5 and back down; with o = 0.333333 and x =
        // 0.166667 the wrapped phase is 0.5, so the result is 1 - 2 |0.5 - 0.5| = 1.
        qofx::buildWave (waveTables[v], [o] (float x) { return 1.0f - 2.0f * std::abs (std::fmod (x + o, 1.0f) - 0.5f); });
    }
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoTriChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    phasor.prepare (spec);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    band.prepare (spec, 20.0f, 20000.0f);

    // The extra 37 samples leave room for the largest voice offset on top of the longest centre
    // delay plus swing.
    delayLine.prepare (numVoices, qofx::capacityFor (maxCentreMs + modSwingMs, sampleRate) + 37);
    dryWet.prepare (spec);
    lfoBuffer.setSize (numVoices, (int) spec.maximumBlockSize);

    for (auto& s : centreSmoothers)
        qofx::setSteps (s, 0.055, sampleRate);
    for (auto& s : depthSmoothers)
        qofx::setSteps (s, 0.055, sampleRate);

    // update runs before reset, so reset snaps the smoothers to the new targets instead of leaving
    // them to ramp from stale values.
    update();
    reset();
}

void QoTriChorus::reset()
{
    delayLine.reset();
    dryWet.reset();
    phasor.reset();
    for (auto& s : centreSmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    for (auto& s : depthSmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    band.reset();
}

void QoTriChorus::setHpFreq (float x)
{
    band.setHighPassHz (qofx::highPassHz (x));
}

void QoTriChorus::setLpFreq (float x)
{
    band.setLowPassHz (qofx::lowPassHz (x));
}

void QoTriChorus::update()
{
    // A negative rate runs at its absolute value.
    phasor.setFrequency (std::abs (rate));
    for (size_t v = 0; v < (size_t) numVoices; ++v)
    {
        depthSmoothers[v].setTargetValue (depths[v]);
        centreSmoothers[v].setTargetValue (centreDelayMs);
    }
    // The wet proportion is half the mix, so a mix of 1 gives 0.5 wet.
    dryWet.setWetMixProportion (0.5f * mix);
}

void QoTriChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    dryWet.pushDrySamples (wet);

    juce::dsp::AudioBlock<float> lfo (lfoBuffer);
    lfo = lfo.getSubBlock (0, (size_t) n);
    phasor.process (lfo, n);
    // Every voice reads the same phasor ramp; the phase shifts built into each table spread the
    // voices apart.
    for (size_t v = 1; v < (size_t) numVoices; ++v)
        juce::FloatVectorOperations::copy (lfo.getChannelPointer (v), lfo.getChannelPointer (0), n);

    // Voice 0 on the mono sum, voices 1 and 2 on the sides (only those a stereo block has).
    const auto voices = channels == 2 ? (size_t) numVoices : (size_t) 1;
    for (size_t v = 0; v < voices; ++v)
    {
        auto* m = lfo.getChannelPointer (v);
        qofx::mapRow (waveTables[v], m, n);
        qofx::scaleRow (depthSmoothers[v], m, n);
        qofx::toDelaySamples (m, centreSmoothers[v], modSwingMs, samplesPerMs, n);
        // The fixed offset is added in samples after the ms-to-samples conversion, so voice 1
        // reads 23 samples sooner and voice 2 37 samples later than the centre voice.
        juce::FloatVectorOperations::add (m, voiceOffsets[v], n);
    }

    // One pass: input filters, the centre voice on 0.7 (L + R), the side voices, 0.71 (side + centre).
    const auto* d0 = lfo.getChannelPointer (0);
    auto* left = wet.getChannelPointer (0);
    if (channels == 1)
    {
        for (int i = 0; i < n; ++i)
        {
            // A mono block feeds the filtered input itself, not a scaled sum, into the centre
            // voice's line.
            delayLine.pushSample (0, band.processSample (0, left[i]));
            left[i] = 0.71f * delayLine.popSample (0, d0[i]);
        }
    }
    else
    {
        auto* right = wet.getChannelPointer (1);
        const auto* d1 = lfo.getChannelPointer (1);
        const auto* d2 = lfo.getChannelPointer (2);
        for (int i = 0; i < n; ++i)
        {
            const auto l = band.processSample (0, left[i]);
            const auto r = band.processSample (1, right[i]);
            delayLine.pushSample (0, (l + r) * 0.7f);
            delayLine.pushSample (1, l);
            delayLine.pushSample (2, r);
            const auto centre = delayLine.popSample (0, d0[i]);
            left[i] = 0.71f * (delayLine.popSample (1, d1[i]) + centre);
            right[i] = 0.71f * (delayLine.popSample (2, d2[i]) + centre);
        }
    }

    dryWet.mixWetSamples (wet);
}
