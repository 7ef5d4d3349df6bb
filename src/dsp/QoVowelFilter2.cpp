/*
 * Runs three formant band-passes on a copy of the input and writes their sum, scaled by 0.4, back
 * into the context block. prepare sizes a six-channel band scratch (two channels per band) and a
 * two-channel input copy to the maximum block size. setVowel takes one vowel's formants from the
 * table or blends three vowels by morph position. setReso and setSmooth set Q and glide on every
 * band.
 */
#include "dsp/QoVowelFilter2.h"

void QoVowelFilter2::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The sample rate is floored at 8 kHz.
    sampleRate = std::max ((float) spec.sampleRate, 8000.0f);

    constexpr size_t alignment = 16;
    bandBlock = juce::dsp::AudioBlock<float> (bandStorage, 6, spec.maximumBlockSize, alignment);
    inputBlock = juce::dsp::AudioBlock<float> (inputStorage, 2, spec.maximumBlockSize, alignment);
    bandBlock.clear();
    inputBlock.clear();

    for (auto& band : bands)
    {
        band.prepare (spec);
        // Starts very broad until the owner sets the resonance.
        band.setQ (0.08f);
    }
}

void QoVowelFilter2::reset()
{
    for (auto& band : bands)
        band.reset();
}

void QoVowelFilter2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto capacity = inputBlock.getNumSamples();

    // Before prepare the input block holds no samples, and a zero step would never end the loop
    // below.
    if (capacity == 0)
        return;

    // A host block longer than the prepared size runs in pieces rather than overflowing.
    for (size_t start = 0; start < block.getNumSamples(); start += capacity)
        processChunk (block.getSubBlock (start, std::min (capacity, block.getNumSamples() - start)));
}

void QoVowelFilter2::processChunk (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // Channels beyond the first two pass through unfiltered.
    const auto numChannels = std::min (block.getNumChannels(), inputBlock.getNumChannels());
    const auto numSamples = block.getNumSamples();
    auto stereo = block.getSubsetChannelBlock (0, numChannels);
    auto input = inputBlock.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    // Every band must read the untouched input, because stereo is overwritten with the running
    // sum. Without this copy, later bands would filter earlier bands' output.
    input.copyFrom (stereo);

    for (size_t b = 0; b < bands.size(); ++b)
    {
        auto bandOut = bandBlock.getSubsetChannelBlock (2 * b, numChannels).getSubBlock (0, numSamples);
        bands[b].processBlock (input, bandOut);

        if (b == 0)
            stereo.copyFrom (bandOut);
        else
            stereo.add (bandOut);
    }

    stereo.multiplyBy (0.4f);
}

void QoVowelFilter2::setVowel (int vowel, int group, bool morph, std::array<int, 3> vowels, float newMorphPos) noexcept
{
    morphOn = morph;
    morphVowels = vowels;
    speakerGroup = group;
    morphPos = juce::jlimit (0.0f, 1.0f, newMorphPos);

    if (morphOn)
    {
        updateMorphState();
        return;
    }

    table.getFreqAndAmp (vowel, speakerGroup, formantFreqs, formantAmps);
    for (size_t b = 0; b < bands.size(); ++b)
        bands[b].setCutoffAndAmp (formantFreqs[b], formantAmps[b]);
}

void QoVowelFilter2::updateMorphState() noexcept
{
    std::array<std::array<float, 3>, 3> freqs {}, amps {};
    for (size_t m = 0; m < 3; ++m)
        table.getFreqAndAmp (morphVowels[m], speakerGroup, freqs[m], amps[m]);

    // Linear between the first and second vowel on the first half, the second and third on
    // the other; the weights are exactly 0 and 1 at p = 0, 0.5 and 1.
    const auto h = 2.0f * morphPos;
    // Example: morphPos 0.25 gives h = 0.5 and weights {0.5, 0.5, 0}. morphPos 0.75 gives h = 1.5
    // and weights {0, 0.5, 0.5}.
    const std::array<float, 3> weights = morphPos < 0.5f ? std::array<float, 3> { 1.0f - h, h, 0.0f }
                                                         : std::array<float, 3> { 0.0f, 2.0f - h, h - 1.0f };

    for (size_t b = 0; b < bands.size(); ++b)
    {
        float freq = 0.0f, amp = 0.0f;
        for (size_t m = 0; m < 3; ++m)
        {
            freq += weights[m] * freqs[m][b];
            amp += weights[m] * amps[m][b];
        }
        bands[b].setCutoffAndAmp (freq, amp);
    }
}

void QoVowelFilter2::setReso (float reso) noexcept
{
    // Reso 0 gives Q 1 and reso 1 gives Q 12.
    const auto q = 11.0f * std::pow (juce::jlimit (0.0f, 1.0f, reso), 0.9f) + 1.0f;
    for (auto& band : bands)
        band.setQ (q);
}

void QoVowelFilter2::setSmooth (float smooth) noexcept
{
    const auto s = juce::jlimit (0.0f, 1.0f, smooth);
    float seconds = 0.03f;

    if (s > 0.5f)
        seconds = 0.03f + 0.57f * std::pow (2.0f * (s - 0.5f), 1.9f);
    else if (s < 0.5f)
        seconds = 0.0009f + 0.0291f * std::pow (2.0f * s, 1.3f);

    // This is the number of filter sub-blocks in the chosen time, at least 1. Dividing ln 2 by it
    // keeps the glide coefficient at most ln 2.
    const auto subBlocks = std::max (1.0f, sampleRate / (float) FormantBp2::subBlockSize * seconds);
    for (auto& band : bands)
        band.setGlideCoef (0.693147f / subBlocks);
}
