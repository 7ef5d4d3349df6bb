/*
 * Tremolo and auto-pan. The constructor builds four bipolar 256-point wave tables and the depth
 * curve. process stores the dry block and advances the rate and stereo smoothers one step per
 * block. It then writes phases for both LFO rows, maps and shapes one or two rows, and multiplies
 * each channel by its row. Finally it applies the output gain to the wet signal and mixes it with
 * the dry.
 */
#include "dsp/fx/QoTrePan.h"

QoTrePan::QoTrePan()
{
    constexpr auto twoPi = juce::MathConstants<double>::twoPi;
    const auto frac = [] (double x) { return x - std::floor (x); };
    qofx::buildWave (waveTables[sine], [] (float x) { return std::sin (twoPi * x); }, 256);
    // The triangle is -1 at phase 0 and rises to 1 at phase 0.5.
    qofx::buildWave (waveTables[triangle], [frac] (float x) { return 1.0 - 4.0 * std::abs (frac (x) - 0.5); }, 256);
    qofx::buildWave (waveTables[fallingSaw], [frac] (float x) { return 1.0 - 2.0 * frac (x + 126.0 / 127.0); }, 256);
    qofx::buildWave (waveTables[risingSaw], [frac] (float x) { return 1.0 - 2.0 * frac (1.0 + 126.0 / 127.0 - x); }, 256);
    // For example, depth 0.5 gives a wet proportion of about 0.595.
    qofx::buildWave (depthCurve, [] (float x) { return std::pow (x, 0.75); });
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    outputGain.setRampDurationSeconds (0.02);
    // Heard from the start; the owner lowers it if it wants.
    outputGain.setGainLinear (1.0f);
}

void QoTrePan::prepare (const juce::dsp::ProcessSpec& spec)
{
    lfoBuffer.setSize (2, (int) spec.maximumBlockSize);
    phasor.prepare (spec);
    sampleRate = spec.sampleRate;
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    dryWet.prepare (spec);
    outputGain.prepare (spec);
    reset();
}

void QoTrePan::reset()
{
    dryWet.reset();
    outputGain.reset();
    phasor.reset();
    lfoBuffer.clear();
    qofx::setSteps (rateSmoother, 0.001, sampleRate);
    qofx::setSteps (stereoSmoother, 0.0001, sampleRate);
    qofx::setSteps (shapeSmoother, 0.03, sampleRate);
}

void QoTrePan::setRate (float hz, bool synced) noexcept
{
    rateSmoother.setTargetValue (hz);
    phasor.synced = synced;
}

void QoTrePan::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    dryWet.pushDrySamples (wet);
    phasor.setFrequency (rateSmoother.getNextValue());
    const auto stereo = stereoSmoother.getNextValue();
    phasor.setStereoOffset (stereo);

    juce::dsp::AudioBlock<float> lfo (lfoBuffer);
    lfo = lfo.getSubBlock (0, (size_t) n);
    // lfoBuffer has two rows, so the phasor also fills row 1 with channel 0's phase plus the
    // stereo offset.
    phasor.process (lfo, n);

    // Capping k at 0.99 keeps the denominator above zero, since 1 - k + 2k|m| >= 1 - k. For
    // example, k = 0.5 maps m = 0.5 to 0.75, which becomes 0.875 once unipolar; m = 1 gives 1 and
    // m = -1 gives 0.
    const auto k = juce::jlimit (0.0f, 0.99f, shapeSmoother.getTargetValue());
    const auto& table = waveTables[(size_t) waveIndex];
    // With a zero offset both rows are the same, so only row 0 is shaped and then copied to row 1.
    const auto shapedRows = (channels == 2 && stereo != 0.0f) ? (size_t) 2 : (size_t) 1;
    for (size_t c = 0; c < shapedRows; ++c)
    {
        auto* m = lfo.getChannelPointer (c);
        qofx::mapRow (table, m, n);
        for (int i = 0; i < n; ++i)
            m[i] = 0.5f * ((1.0f + k) * m[i] / (1.0f - k + 2.0f * k * std::abs (m[i])) + 1.0f);
    }
    if (channels == 2 && shapedRows == 1)
        juce::FloatVectorOperations::copy (lfo.getChannelPointer (1), lfo.getChannelPointer (0), n);

    for (size_t c = 0; c < channels; ++c)
        juce::FloatVectorOperations::multiply (wet.getChannelPointer (c), lfo.getChannelPointer (c), n);

    juce::dsp::ProcessContextReplacing<float> wetContext (wet);
    // The gain acts on the wet signal only, before the dry/wet mix.
    outputGain.process (wetContext);
    dryWet.mixWetSamples (wet);
}
