#pragma once

#include <juce_dsp/juce_dsp.h>

/** Turns a phase ramp in [0, 1) into one of the eight LFO waveforms, in place on
    channel 0 of a block. Stateless; four samples per SSE step, the last one to three
    one at a time. Every waveform spans 0..1; invert gives 1 - y. The LFO's squaring and
    offset can follow in the same pass. */
class ModWaveformGenerator
{
public:
    enum Waveform { sine, triangle, ramp, upCurve, upDown, rectangle, twoStep, threeStep };

    /** What follows the shape, in this order: 1 - y, y * y, y + add (the add only when not 0). */
    struct Finish
    {
        bool invert = false;
        bool squared = false;
        float add = 0.0f;
    };

    /** Any waveform outside 0..7 leaves the ramp unchanged. */
    void processLfoWaveform (juce::dsp::AudioBlock<float>& block, int waveform, bool invert) const noexcept;
    /** The shape and its finish over numSamples samples of data; a waveform outside 0..7
        keeps the ramp, uninverted, and finishes it. */
    void processLfoWaveform (float* data, int numSamples, int waveform, const Finish& finish) const noexcept;

    /** (sin (2 pi (p + 0.75)) + 1) / 2: 0 at p = 0, 1 at p = 0.5. */
    static void generateSin (float* data, int numSamples, const Finish& finish) noexcept;
    static void generateTri (float* data, int numSamples, const Finish& finish) noexcept;
    static void generateUp (float* data, int numSamples, const Finish& finish) noexcept;
    /** p / (p + e^(4.3 - 10 p)): a slow start and a steep rise towards the end. */
    static void generateUpCurve (float* data, int numSamples, const Finish& finish) noexcept;
    /** Rises to 0.65 by p = 0.35, falls to 0.35 by p = 0.65, then rises to 1. */
    static void generateUpDown (float* data, int numSamples, const Finish& finish) noexcept;
    static void generateRect (float* data, int numSamples, const Finish& finish) noexcept;
    static void generate2step (float* data, int numSamples, const Finish& finish) noexcept;
    static void generate3step (float* data, int numSamples, const Finish& finish) noexcept;
};
