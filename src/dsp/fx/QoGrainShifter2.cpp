/*
 * Keeps a two-channel ring of 0.25 s per channel, written one sample at a time.
 * prepareNextBlkProcess advances the smoothed size and tune once, sets the phasor to (r - 1) / G,
 * fills the phase table and lets each grain restart once. processSample stores the input at the
 * channel's write position, sums the two grain taps and then advances the position. Grain lengths
 * come from a seeded random source, so a reset repeats the same run.
 */
#include "dsp/fx/QoGrainShifter2.h"

QoGrainShifter2::QoGrainShifter2()
{
    grainWindow.initialise ([] (float x) { return std::pow (std::abs (std::sin (juce::MathConstants<float>::pi * x)), 0.6f); }, 0.0f, 1.0f, 256);
    grains[1].offset = 0.5f;
}

void QoGrainShifter2::setTune (float semitones) noexcept
{
    tuneSmoother.setTargetValue (std::pow (2.0f, semitones * 0.083333f) - 1.0f);
}

void QoGrainShifter2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // The ring holds 0.25 s, at least 4 samples; that is 11025 samples at 44.1 kHz.
    ringLength = juce::jmax (4, (int) (0.25 * spec.sampleRate));
    ring.allocate (2 * ((size_t) ringLength + 1), true);
    // Both channels start writing at the last slot before wrapping to 0.
    writePos = { ringLength - 1, ringLength - 1 };
    phasor.prepare (spec.sampleRate);
    phaseCapacity = spec.maximumBlockSize;
    phases.allocate (phaseCapacity, true);
    // Size ramps over 1 ms and tune over 0.1 ms, counted in getNextValue calls, and tap also calls
    // the size smoother when a grain restarts.
    grainSizeSmoother.reset ((int) std::floor (0.001 * spec.sampleRate));
    tuneSmoother.reset ((int) std::floor (0.0001 * spec.sampleRate));
    reset();
}

void QoGrainShifter2::reset()
{
    if (ring != nullptr)
        juce::FloatVectorOperations::clear (ring.get(), 2 * (ringLength + 1));
    if (phases != nullptr)
        juce::FloatVectorOperations::clear (phases.get(), (int) phaseCapacity);
    grains[0].offset = 0.0f;
    grains[1].offset = 0.5f;
    for (auto& g : grains)
        g.lastDelay = { -1.0f, -1.0f }, g.allpassState = {};
    phasor.reset();
    random.setSeed (randomSeed);
    // Snapping the smoothers to their targets means no ramp follows a reset.
    grainSizeSmoother.setCurrentAndTargetValue (grainSizeSmoother.getTargetValue());
    tuneSmoother.setCurrentAndTargetValue (tuneSmoother.getTargetValue());
}

void QoGrainShifter2::prepareNextBlkProcess (int numSamples) noexcept
{
    // Size 0 gives a nominal 5 ms grain and size 1 gives 150 ms.
    const auto G = grainSizeSmoother.getNextValue() * 0.14500001f + 0.005f;
    const auto t = tuneSmoother.getNextValue();
    phasor.setFrequency (t / juce::jmax (G, 0.005f));
    auto* phaseData = phases.get();
    juce::dsp::AudioBlock<float> phaseBlock (&phaseData, 1, (size_t) juce::jlimit (0, (int) phaseCapacity, numSamples));
    phasor.process (phaseBlock);
    for (auto& g : grains)
        g.restartFlag = true;
}

float QoGrainShifter2::tap (Grain& grain, int channel, float phase) noexcept
{
    const auto c = (size_t) channel;
    const auto L = std::fmod (phase + grain.offset, 1.0f);
    const auto w = grainWindow.processSample (L);
    // A weight below 0.05 means |sin πL| is below about 0.0068, so L is within about 0.002 of a
    // wrap; the flag limits each grain to one new length per block.
    if (w < 0.05f && grain.restartFlag)
    {
        const auto s = grainSizeSmoother.getNextValue();
        // With size 0.5 and full pitch random (0.1), the length falls in 77.5..92 ms.
        grain.length = juce::jlimit (0.0f, 1.0f, random.nextFloat() * pitchRandom + s) * 0.14500001f + 0.005f;
        grain.restartFlag = false;
    }

    const auto d = (1.0f - L) * grain.length;
    // The floor and the split into whole and fraction are redone only when the delay changes.
    if (d != grain.lastDelay[c])
    {
        const auto x = (float) spec.sampleRate * d;
        const auto whole = std::floor (x);
        grain.tapFraction[c] = juce::jmin (x - whole, 1.0f);
        // Clamping to 1..ringLength - 2 keeps p and q inside the ring after at most one wrap.
        grain.tapDelay[c] = juce::jlimit (1, ringLength - 2, (int) whole);
        grain.lastDelay[c] = d;
    }

    // First-order all-pass interpolation between delay and delay + 1 samples ago.
    const auto* start = ring.get() + c * (size_t) (ringLength + 1);
    auto p = writePos[c] - grain.tapDelay[c];
    if (p < 0)
        p += ringLength;
    auto q = p - 1;
    if (q < 0)
        q += ringLength;
    const auto fraction = grain.tapFraction[c];
    auto& state = grain.allpassState[c];
    // With fraction 1 this reduces to start[q], exactly one sample older; each grain keeps its own
    // filter state per channel.
    state = (1.0f - fraction) * start[p] + (fraction - 1.0f) * state + start[q];
    return w * state;
}

float QoGrainShifter2::processSample (float sample, int sampleIndex, int channel) noexcept
{
    const auto c = (size_t) channel;
    auto* start = ring.get() + c * (size_t) (ringLength + 1);
    // The new sample is stored before the taps read, and with tapDelay at least 1 they read only
    // from older slots.
    start[writePos[c]] = sample;
    const auto p = phases[(size_t) sampleIndex];
    const auto out = tap (grains[0], channel, p) + tap (grains[1], channel, p);
    if (++writePos[c] >= ringLength)
        writePos[c] = 0;
    return out;
}

void QoGrainShifter2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || ring == nullptr)
        return;
    const auto n = (int) juce::jmin (block.getNumSamples(), phaseCapacity);
    const auto numChannels = (int) juce::jmin ((size_t) 2, block.getNumChannels());
    prepareNextBlkProcess (n);
    // The loop runs sample by sample across both channels. Restart flags belong to the grains, not
    // the channels, so channel 0 usually picks a new length that channel 1 then shares.
    for (int k = 0; k < n; ++k)
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto& x = block.getChannelPointer ((size_t) ch)[k];
            x = processSample (x, k, ch);
        }
}
