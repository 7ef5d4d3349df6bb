/*
 * Filters up to two channels through three formant band-passes in parallel and mixes their sum
 * with the dry signal. prepare must come first: it lays out scratch blocks for the prepared block
 * size, prepares the mixer for two channels and prepares the bands. setVowel tunes the bands
 * either to one table vowel or, in morph mode, to a blend of two of the three chosen vowels.
 * process pushes the dry samples, runs each band from a shared copy of the input into its own
 * channel pair, sums the pairs and hands the sum to the mixer.
 */
#include "dsp/fx/QoVowelFilter.h"

QoVowelFilter::QoVowelFilter()
{
    mixer.setMixingRule (QoDryWetMixingRule::squareRoot3dB);
}

void QoVowelFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Held at 8000 Hz or above, which also bounds the glide steps setSmooth derives from it.
    sampleRate = juce::jmax ((float) spec.sampleRate, 8000.0f);
    const auto n = (size_t) spec.maximumBlockSize;
    // Six channels: band b writes channels 2b and 2b + 1.
    wetBlock = juce::dsp::AudioBlock<float> (wetStorage, 6, n);
    inputBlock = juce::dsp::AudioBlock<float> (inputStorage, 2, n);
    dryBlock = juce::dsp::AudioBlock<float> (dryStorage, 2, n);
    wetBlock.clear(), inputBlock.clear(), dryBlock.clear();
    mixer.prepare ({ spec.sampleRate, spec.maximumBlockSize, 2 });
    mixer.setDryBlock (dryBlock);
    for (auto& b : bands)
        b.prepare (spec);
}

void QoVowelFilter::reset()
{
    for (auto& b : bands)
        b.reset();
}

void QoVowelFilter::setVowel (int vowel, int row, bool morph, std::array<int, 3> vowels, float position) noexcept
{
    morphOn = morph;
    morphVowels = vowels;
    tableRow = juce::jlimit (0, 2, row);
    morphPos = juce::jlimit (0.0f, 1.0f, position);
    if (morphOn)
    {
        // In morph mode the single vowel argument is not used.
        updateMorphState();
        return;
    }
    std::array<float, 3> freqs {}, amps {};
    formantTables.getFreqAndAmp (vowel, tableRow, freqs, amps);
    for (size_t i = 0; i < 3; ++i)
        bands[i].setCutoffAndAmp (freqs[i], amps[i]);
}

void QoVowelFilter::updateMorphState() noexcept
{
    // 0 .. 0.5 runs from the first vowel to the second, 0.5 .. 1 on to the third.
    const auto second = morphPos >= 0.5f;
    // For example 0.75 selects the second leg with t = 0.5, halfway between vowels 1 and 2;
    // exactly 0.5 gives vowel 1 with t = 0.
    const auto t = second ? 2.0f * morphPos - 1.0f : 2.0f * morphPos;
    std::array<float, 3> fa {}, aa {}, fb {}, ab {};
    formantTables.getFreqAndAmp (morphVowels[second ? 1 : 0], tableRow, fa, aa);
    formantTables.getFreqAndAmp (morphVowels[second ? 2 : 1], tableRow, fb, ab);
    for (size_t i = 0; i < 3; ++i)
        bands[i].setCutoffAndAmp (fa[i] * (1.0f - t) + fb[i] * t, aa[i] * (1.0f - t) + ab[i] * t);
}

void QoVowelFilter::setSmooth (float smooth) noexcept
{
    const auto s = juce::jlimit (0.0f, 1.0f, smooth);
    float seconds = 0.03f;
    if (s > 0.5f)
        seconds = 0.03f + 0.57f * std::pow (2.0f * (s - 0.5f), 1.9f);
    else if (s < 0.5f)
        seconds = 0.0015f + 0.0285f * std::pow (2.0f * s, 1.3f);
    // At 48 kHz and 0.03 s this gives 45, so each glide step is ln 2 / 45 ≈ 0.0154; the floor of 1
    // keeps the step at ln 2 or below for very short times.
    const auto pieces = juce::jmax (1.0f, sampleRate / 32.0f * seconds);
    for (auto& b : bands)
        b.setGlide (0.693147f / pieces);
}

void QoVowelFilter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());
    const auto n = juce::jmin (block.getNumSamples(), inputBlock.getNumSamples());
    auto io = block.getSubsetChannelBlock (0, numChannels).getSubBlock (0, n);

    mixer.pushDrySamples (io);
    auto input = inputBlock.getSubsetChannelBlock (0, numChannels).getSubBlock (0, n);
    input.copyFrom (io);
    for (size_t b = 0; b < 3; ++b)
    {
        auto out = wetBlock.getSubsetChannelBlock (2 * b, numChannels).getSubBlock (0, n);
        bands[b].processBlock (input, out);
    }
    io.copyFrom (wetBlock.getSubsetChannelBlock (0, numChannels).getSubBlock (0, n));
    io.add (wetBlock.getSubsetChannelBlock (2, numChannels).getSubBlock (0, n));
    io.add (wetBlock.getSubsetChannelBlock (4, numChannels).getSubBlock (0, n));
    io.multiplyBy (1.8f);
    mixer.mixWetSamples (io);
}
