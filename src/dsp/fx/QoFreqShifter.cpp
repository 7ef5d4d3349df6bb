/*
 * Implements the frequency shifter. Each block takes one smoothed coarse and fine value, computes
 * the shift in Hz, runs the left and right phasors and turns their phases into sine and cosine.
 * The Hilbert filter splits the input into paths A and B. A sin minus B cos is pushed to the mixer
 * as its dry side and A sin plus B cos becomes its wet side, so the mix crossfades the two
 * sidebands.
 */
#include "dsp/fx/QoFreqShifter.h"

void QoFreqShifter::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    for (auto& p : phasors)
        p.prepare (spec.sampleRate);
    dryWet.prepare (spec);
    // Four channels: after the conversion loop, channels 0 and 2 hold the sine and 1 and 3 the
    // cosine of each oscillator's phase.
    phaseBuffer.setSize (4, (int) spec.maximumBlockSize);
    pathABuffer.setSize ((int) numChannels, (int) spec.maximumBlockSize);
    pathBBuffer.setSize ((int) numChannels, (int) spec.maximumBlockSize);
    reset();
}

void QoFreqShifter::reset()
{
    for (auto& p : phasors)
        p.reset();
    hilbert.reset();
    dryWet.reset();
    phaseBuffer.clear();
    pathABuffer.clear();
    pathBBuffer.clear();
    for (auto* s : { &coarseSmoother, &fineSmoother, &stereoOffsetSmoother })
    {
        // 0.0003 s is 13 steps at 44.1 kHz, and process advances each smoother once per block, so
        // a ramp lasts 13 blocks.
        s->reset ((int) std::floor (0.0003 * (double) sampleRate));
        // 0.5 means no coarse or fine shift and a right-channel factor of 1.
        s->setCurrentAndTargetValue (0.5f);
    }
}

void QoFreqShifter::setFreqFactor (float coarse, float fine) noexcept
{
    coarseSmoother.setTargetValue (juce::jlimit (0.0f, 1.0f, coarse));
    fineSmoother.setTargetValue (juce::jlimit (0.0f, 1.0f, fine));
}

float QoFreqShifter::shiftHz (float coarse, float fine) noexcept
{
    // Coarse and fine each add nothing at exactly 0.5, so shiftHz (0.5, 0.5) is 0 Hz.
    float f = 0.0f;
    if (coarse != 0.5f)
    {
        const auto y = (double) std::abs (2.0f * coarse - 1.0f);
        const auto e = juce::dsp::FastMathApproximations::exp (y * 2.995732273553991);
        // (e - 1) / 19 rises from 0 as coarse leaves 0.5, so the coarse part jumps to about ±1 Hz
        // at once and grows toward about ±1000 Hz at the ends.
        f = (float) (1.0 + 1000.1 * (e - 1.0) / 19.0) * (coarse < 0.5f ? -1.0f : 1.0f);
    }
    if (fine != 0.5f)
        f += std::floor (100.0f * std::abs (2.0f * fine - 1.0f)) * (fine < 0.5f ? -1.0f : 1.0f);
    return f;
}

void QoFreqShifter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [io, channels, n] = qofx::unitBlock (context, numChannels);

    // The shift is constant within a block; the smoothers move once per block.
    const auto f = shiftHz (coarseSmoother.getNextValue(), fineSmoother.getNextValue());
    juce::dsp::AudioBlock<float> oscillators (phaseBuffer);
    oscillators = oscillators.getSubBlock (0, (size_t) n);
    auto left = oscillators.getSubsetChannelBlock (0, 2);
    auto right = oscillators.getSubsetChannelBlock (2, 2);
    // At offset 0.5 both oscillators run at f; while they are in step the right one is a copy,
    // and it is kept in step so that it goes on from there when the offset moves.
    const auto inStep = phasors[1].phase == phasors[0].phase;
    phasors[0].setFrequency (f);
    phasors[0].process (left);
    if (inStep && ! stereoOffsetSmoother.isSmoothing() && stereoOffsetSmoother.getTargetValue() == 0.5f)
    {
        right.copyFrom (left);
        phasors[1] = phasors[0];
    }
    else
    {
        // The right frequency factor is 0.6 · offset + 0.7: offset 0 gives 0.7, 0.5 gives 1.0, and
        // 1 gives 1.3.
        phasors[1].setFrequency (f * (0.6f * stereoOffsetSmoother.getNextValue() + 0.7f));
        phasors[1].process (right);
    }
    for (size_t k = 0; k < 4; k += 2)
    {
        auto* s = oscillators.getChannelPointer (k);
        auto* c = oscillators.getChannelPointer (k + 1);
        for (int i = 0; i < n; ++i)
        {
            // The phase is in cycles; the sine overwrites it in place only after it has been read.
            const auto w = juce::MathConstants<float>::twoPi * s[i];
            s[i] = std::sin (w);
            c[i] = std::cos (w);
        }
    }

    juce::dsp::AudioBlock<float> pathA (pathABuffer), pathB (pathBBuffer);
    pathA = pathA.getSubsetChannelBlock (0, channels).getSubBlock (0, (size_t) n);
    pathB = pathB.getSubsetChannelBlock (0, channels).getSubBlock (0, (size_t) n);
    hilbert.processBlock (io, pathA, pathB);

    for (size_t c = 0; c < channels; ++c)
    {
        // Channel c uses oscillator c, with sine in channel 2c and cosine in channel 2c + 1.
        juce::FloatVectorOperations::multiply (pathA.getChannelPointer (c), oscillators.getChannelPointer (2 * c), n);
        juce::FloatVectorOperations::multiply (pathB.getChannelPointer (c), oscillators.getChannelPointer (2 * c + 1), n);
        // io gets A sin - B cos, the up-shifted sideband, and the mixer's dry side then holds it.
        juce::FloatVectorOperations::subtract (io.getChannelPointer (c), pathA.getChannelPointer (c), pathB.getChannelPointer (c), n);
    }
    dryWet.pushDrySamples (io);
    for (size_t c = 0; c < channels; ++c)
        juce::FloatVectorOperations::add (io.getChannelPointer (c), pathA.getChannelPointer (c), pathB.getChannelPointer (c), n);
    dryWet.mixWetSamples (io);
}
