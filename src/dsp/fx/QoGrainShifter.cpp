/*
 * Each block, the tune smoother advances once, the phasor runs at (r - 1) / G cycles per second,
 * and one phase is written per sample. For each sample, each grain offsets that phase, reads a
 * window weight and a delay of (1 - L) times its length, and both taps are read from one
 * linear-interpolated delay line and summed. process does nothing until prepare has created the
 * delay line.
 */
#include "dsp/fx/QoGrainShifter.h"

QoGrainShifter::QoGrainShifter()
{
    // |sin πx|^0.6 is 0 at 0 and 1 and 1 at 0.5; because the grains sit half a cycle apart, one is
    // at its peak while the other passes zero.
    grainWindow.initialise ([] (float x) { return std::pow (std::abs (std::sin (juce::MathConstants<float>::pi * x)), 0.6f); }, 0.0f, 1.0f, 256);
}

void QoGrainShifter::setTune (float semitones) noexcept
{
    // +12 semitones stores 2 - 1 = 1; -12 stores 0.5 - 1 = -0.5.
    tuneSmoother.setTargetValue (std::pow (2.0f, semitones * 0.083333f) - 1.0f);
}

void QoGrainShifter::setGrainSize (float size) noexcept
{
    // Size 0 gives 15 ms and size 1 gives 90 ms.
    grainSizeSmoother.setTargetValue (0.075f * juce::jlimit (0.0f, 1.0f, size) + 0.015f);
}

void QoGrainShifter::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    phasor.prepare (spec.sampleRate);
    phaseCapacity = spec.maximumBlockSize;
    phases.allocate (phaseCapacity, true);
    // 0.25 s of capacity lies above the 150 ms ceiling on tap delays.
    delayLine = std::make_unique<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>> ((int) (0.25 * spec.sampleRate));
    delayLine->prepare ({ spec.sampleRate, spec.maximumBlockSize, 2 });
    // The ramp is 0.1 ms, 4 steps at 44.1 kHz.
    const auto steps = (int) std::floor (0.0001 * spec.sampleRate);
    tuneSmoother.reset (steps);
    grainSizeSmoother.reset (steps);
    reset();
}

void QoGrainShifter::reset()
{
    if (delayLine != nullptr)
        delayLine->reset();
    // Start at the length the user chose: a 5 ms placeholder would pin both taps to the
    // delay floor and leave the pitch unshifted until a window zero happened to be met.
    const auto length = grainSizeSmoother.getTargetValue();
    grains[0] = { 0.0f, 0.0f, length };
    grains[1] = { 0.5f, 0.5f, length };
    phasor.phase = 0.0f;
}

void QoGrainShifter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || delayLine == nullptr)
        return;

    const auto n = (int) juce::jmin (block.getNumSamples(), phaseCapacity);
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());
    const auto t = tuneSmoother.getNextValue();
    // The target is used rather than a smoothed value: the frequency follows a new size at once,
    // and each grain follows it at its own window zero.
    const auto G = grainSizeSmoother.getTargetValue();
    // With +12 semitones and G = 0.052 s the phasor runs at about 19.2 Hz; at -12 semitones it
    // runs at -9.6 Hz, so the phase moves backward.
    phasor.setFrequency (t / G);
    auto* phaseData = phases.get();
    juce::dsp::AudioBlock<float> phaseBlock (&phaseData, 1, (size_t) n);
    phasor.process (phaseBlock);

    const auto rate = (float) spec.sampleRate;
    for (int k = 0; k < n; ++k)
    {
        const auto p = phases[k];
        std::array<float, 2> weight {}, delay {};
        for (size_t g = 0; g < 2; ++g)
        {
            auto& grain = grains[g];
            // L is this grain's place in its window; grain 1 sits half a cycle from grain 0.
            const auto L = std::fmod (p + grain.offset, 1.0f);
            // The position wraps at the window's zero: a new length changes nothing audible there.
            if (std::abs (L - grain.lastPosition) > 0.5f)
                grain.length = G;
            grain.lastPosition = L;
            weight[g] = grainWindow.processSample (L);
            // At L = 0.5 with a 0.052 s length the delay is 0.026 s, 1146.6 samples at 44.1 kHz.
            delay[g] = juce::jlimit (0.005f, 0.15f, (1.0f - L) * grain.length) * rate;
        }
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            const auto c = (int) ch;
            auto& x = block.getChannelPointer (ch)[k];
            delayLine->pushSample (c, x);
            // Grain 1 reads first without moving the read position, so both taps share it.
            const auto tap1 = delayLine->popSample (c, delay[1], false);
            const auto tap0 = delayLine->popSample (c, delay[0], true);
            x = 0.85f * (weight[0] * tap0 + weight[1] * tap1);
        }
    }
}
