#include "dsp/fx/QoTriChorus.h"

QoTriChorus::QoTriChorus()
{
    const std::array<float, numVoices> phaseOffsets { 0.333333f, 0.0f, 0.666666f };
    for (size_t v = 0; v < (size_t) numVoices; ++v)
    {
        const auto o = phaseOffsets[v];
        qofx::buildWave (waveTables[v], [o] (float x) { return 1.0f - 2.0f * std::abs (std::fmod (x + o, 1.0f) - 0.5f); });
    }
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void QoTriChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    phasor.prepare (spec);
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    highPass.prepare (spec);
    highPass.setCutoffFrequency (qofx::belowNyquist (20.0f, sampleRate));
    lowPass.prepare (spec);
    lowPass.setCutoffFrequency (qofx::belowNyquist (20000.0f, sampleRate));

    auto voiceSpec = spec;
    voiceSpec.numChannels = numVoices;
    delayLine.prepare (voiceSpec);
    delayLine.setMaximumDelayInSamples (qofx::capacityFor (maxCentreMs + modSwingMs, sampleRate) + 37);
    dryWet.prepare (spec);
    lfoBuffer.setSize (numVoices, (int) spec.maximumBlockSize);
    monoBuffer.setSize (1, (int) spec.maximumBlockSize);
    monoBuffer.clear();

    for (auto& s : centreSmoothers)
        qofx::setSteps (s, 0.055, sampleRate);
    for (auto& s : depthSmoothers)
        qofx::setSteps (s, 0.055, sampleRate);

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
    highPass.reset();
    lowPass.reset();
}

void QoTriChorus::setHpFreq (float x)
{
    highPass.setCutoffFrequency (qofx::belowNyquist (qofx::highPassHz (x), sampleRate));
}

void QoTriChorus::setLpFreq (float x)
{
    lowPass.setCutoffFrequency (qofx::belowNyquist (qofx::lowPassHz (x), sampleRate));
}

void QoTriChorus::update()
{
    phasor.setFrequency (std::abs (rate));
    for (size_t v = 0; v < (size_t) numVoices; ++v)
    {
        depthSmoothers[v].setTargetValue (depths[v]);
        centreSmoothers[v].setTargetValue (centreDelayMs);
    }
    dryWet.setWetMixProportion (0.5f * mix);
}

void QoTriChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    const auto channels = qofx::usableChannels (block, numChannels);
    const auto n = (int) block.getNumSamples();
    auto wet = block.getSubsetChannelBlock (0, channels);

    dryWet.pushDrySamples (wet);
    juce::dsp::ProcessContextReplacing<float> wetContext (wet);
    highPass.process (wetContext);
    lowPass.process (wetContext);

    auto* mono = monoBuffer.getWritePointer (0);
    if (channels == 2)
    {
        juce::FloatVectorOperations::add (mono, wet.getChannelPointer (0), wet.getChannelPointer (1), n);
        juce::FloatVectorOperations::multiply (mono, 0.7f, n);
    }
    else
    {
        juce::FloatVectorOperations::copy (mono, wet.getChannelPointer (0), n);
    }

    juce::dsp::AudioBlock<float> lfo (lfoBuffer);
    lfo = lfo.getSubBlock (0, (size_t) n);
    phasor.process (lfo, n);
    for (size_t v = 1; v < (size_t) numVoices; ++v)
        juce::FloatVectorOperations::copy (lfo.getChannelPointer (v), lfo.getChannelPointer (0), n);

    // Voice 0 on the mono sum, voices 1 and 2 on the sides (only those a stereo block has).
    const auto voices = channels == 2 ? (size_t) numVoices : (size_t) 1;
    for (size_t v = 0; v < voices; ++v)
    {
        auto* m = lfo.getChannelPointer (v);
        for (int i = 0; i < n; ++i)
        {
            const auto d = depthSmoothers[v].isSmoothing() ? depthSmoothers[v].getNextValue() : depthSmoothers[v].getTargetValue();
            m[i] = waveTables[v].processSample (m[i]) * d;
        }
        qofx::toDelaySamples (m, centreSmoothers[v], modSwingMs, samplesPerMs, n);

        auto* x = v == 0 ? mono : wet.getChannelPointer (v - 1);
        const auto ch = (int) v;
        const auto offset = voiceOffsets[v];
        for (int i = 0; i < n; ++i)
        {
            delayLine.pushSample (ch, x[i]);
            x[i] = delayLine.popSample (ch, juce::jmax (0.0f, m[i] + offset));
        }
    }

    if (channels == 2)
        for (size_t c = 0; c < 2; ++c)
        {
            juce::FloatVectorOperations::add (wet.getChannelPointer (c), mono, n);
            juce::FloatVectorOperations::multiply (wet.getChannelPointer (c), 0.71f, n);
        }
    else
        juce::FloatVectorOperations::multiply (wet.getChannelPointer (0), mono, 0.71f, n);

    dryWet.mixWetSamples (wet);
}
