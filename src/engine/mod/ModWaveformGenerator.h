#pragma once

#include <juce_dsp/juce_dsp.h>

/** Turns a phase ramp in [0, 1) into one of the eight LFO waveforms, in place on
    channel 0 of a block. Stateless; four samples per SSE step, the last one to three
    one at a time. Every waveform spans 0..1; invert gives 1 - y. */
class ModWaveformGenerator
{
public:
    enum Waveform { sine, triangle, ramp, upCurve, upDown, rectangle, twoStep, threeStep };

    /** Any waveform outside 0..7 leaves the ramp unchanged. */
    void processLfoWaveform (juce::dsp::AudioBlock<float>& block, int waveform, bool invert) const noexcept;

    /** (sin (2 pi (p + 0.75)) + 1) / 2: 0 at p = 0, 1 at p = 0.5. */
    void generateSin (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
    void generateTri (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
    void generateUp (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
    /** p / (p + e^(4.3 - 10 p)): a slow start and a steep rise towards the end. */
    void generateUpCurve (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
    /** Rises to 0.65 by p = 0.35, falls to 0.35 by p = 0.65, then rises to 1. */
    void generateUpDown (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
    void generateRect (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
    void generate2step (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
    void generate3step (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept;
};
