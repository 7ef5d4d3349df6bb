/*
 * Each block, builds up to four LFO rows from phasors and two wave tables, folds each channel's
 * slow row into its fast row, scales the rows by the smoothed depth and turns them into delay
 * times in samples. Then, per sample, it band-limits the input, writes both channels into the
 * fractional delay and averages two reads per channel. The dry block is stored first and blended
 * back in at the end. prepare must run first; it calls update and then reset.
 */
#include "dsp/fx/QoEnsChorus.h"

QoEnsChorus::QoEnsChorus()
{
    qofx::buildWave (waveTables[0], [] (float x) { return std::sin (juce::MathConstants<double>::twoPi * x); });
    // This table falls from 1 at the start of a cycle to -1 at its middle and rises back to 1.
    qofx::buildWave (waveTables[1], [] (float x) { return 1.0 - 2.0 * std::abs (std::sin (juce::MathConstants<double>::pi * x)); });
}

void QoEnsChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& p : phasors)
        p.prepare (spec);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    band.prepare (spec, 20.0f, 20000.0f);
    // Room for the longest centre delay, 100 ms, plus two swings of 5 ms: 110 ms.
    delayLine.prepare (2, qofx::capacityFor (maxCentreMs + 2.0f * modSwingMs, sampleRate));
    dryWet.prepare (spec, 0);
    lfoBuffer.setSize (numLfos, (int) spec.maximumBlockSize);

    update();
    reset();
}

void QoEnsChorus::reset()
{
    delayLine.reset();
    dryWet.reset();
    for (auto& p : phasors)
        p.reset();
    for (auto& s : centreSmoothers)
        qofx::setSteps (s, 0.055, sampleRate);
    qofx::setSteps (depthSmoother, 0.05, sampleRate);
    band.reset();
}

void QoEnsChorus::setHpFreq (float x)
{
    band.setHighPassHz (qofx::highPassHz (x));
}

void QoEnsChorus::setLpFreq (float x)
{
    // This equals 500 * 40^x: x = 0 gives 500 Hz, 0.5 about 3162 Hz and 1 gives 20000 Hz.
    const auto hz = (float) std::exp (3.688879454113936 * (double) x + 6.214608098422191);
    band.setLowPassHz (hz);
}

void QoEnsChorus::setRate (float x)
{
    for (size_t k = 0; k < lfoRates.size(); ++k)
        lfoRates[k] = (0.5f * x + 0.75f) * baseRates[k];
    update();
}

void QoEnsChorus::update()
{
    for (size_t k = 0; k < phasors.size(); ++k)
        phasors[k].setFrequency (std::abs (lfoRates[k]));
    // setDepth yields 0.01 .. 0.99, so the target is 0.005 .. 0.495.
    depthSmoother.setTargetValue (0.5f * depth);
    dryWet.setWetMixProportion (mix);
    for (auto& s : centreSmoothers)
        s.setTargetValue (centreDelayMs);
}

void QoEnsChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    dryWet.pushDrySamples (wet);

    // Two modulation rows per channel: slow alone, and slow plus fast.
    const auto rows = 2 * channels;
    juce::dsp::AudioBlock<float> lfo (lfoBuffer);
    lfo = lfo.getSubBlock (0, (size_t) n);
    for (size_t k = 0; k < rows; ++k)
    {
        auto row = lfo.getSingleChannelBlock (k);
        phasors[k].process (row, n);
        // Even (slow) rows use table 1; odd (fast) rows use the sine.
        qofx::mapRow (waveTables[(k % 2 == 0) ? 1 : 0], lfo.getChannelPointer (k), n);
    }
    for (size_t c = 0; c < channels; ++c)
    {
        auto* fast = lfo.getChannelPointer (2 * c + 1);
        juce::FloatVectorOperations::add (fast, lfo.getChannelPointer (2 * c), n);
        // The fast row becomes 0.6 (slow + fast), so its magnitude stays at most 1.2 before the
        // depth is applied.
        juce::FloatVectorOperations::multiply (fast, 0.6f, n);
    }
    qofx::applyDepth (depthSmoother, lfo, rows, n);
    // The delays swing around the centre plus one swing.
    for (size_t k = 0; k < rows; ++k)
        qofx::toDelaySamples (lfo.getChannelPointer (k), centreSmoothers[k], modSwingMs, samplesPerMs, n, modSwingMs);

    // Both channels' input filters run as the lanes of one register; a mono block as the
    // left lane of a pair whose right lane is dropped.
    auto* left = wet.getChannelPointer (0);
    // For mono, channels - 1 is 0, so right aliases left, and the right-row pointers fall back to
    // rows 0 and 1.
    auto* right = wet.getChannelPointer (channels - 1);
    // per channel the slow row, then the slow plus fast one
    const auto* slowLeft = lfo.getChannelPointer (0);
    const auto* fastLeft = lfo.getChannelPointer (1);
    const auto* slowRight = lfo.getChannelPointer (rows - 2);
    const auto* fastRight = lfo.getChannelPointer (rows - 1);
    auto filters = band.beginRun();
    for (int i = 0; i < n; ++i)
    {
        const auto filtered = filters.processSample (_mm_setr_ps (left[i], right[i], 0.0f, 0.0f));
        delayLine.pushSample (0, filtered[0]);
        delayLine.pushSample (1, filtered[1]);
        // Right is written before left so that, when both point at the same mono channel, the
        // result from delay channel 0 is the one that stays.
        right[i] = 0.5f * (delayLine.popSample (1, slowRight[i]) + delayLine.popSample (1, fastRight[i]));
        left[i] = 0.5f * (delayLine.popSample (0, slowLeft[i]) + delayLine.popSample (0, fastLeft[i]));
    }
    band.finishRun (filters);

    dryWet.mixWetSamples (wet);
}
