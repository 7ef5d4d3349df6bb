#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <juce_graphics/juce_graphics.h>

#include "engine/mod/LinearGlide.h"

/** The six closed figures of the two-dimensional LFO. The engine turns a phase
    ramp into X/Y signals with them, and the editor draws the same curves as
    paths, so the picture shows exactly the path the signal follows.

    A figure is a point (X, Y) in [-1, 1]^2 of the angle theta = 2 pi x and a
    control c = shape * K(figure); c shifts the phases of the figure's terms. */
class TwodLfoShapeHelper
{
public:
    enum Figure
    {
        lissajous = 0,
        astroid,
        hypocycloid,
        limacon,
        circle,
        epicycloid,
        numFigures
    };

    [[nodiscard]] static bool isFigure (int figure) noexcept { return figure >= 0 && figure < numFigures; }

    // Scale K that maps the Shape control (0..1) to the control value c; 0 for an unknown figure.
    [[nodiscard]] static float controlScale (int figure) noexcept
    {
        return isFigure (figure) ? controlScales[(size_t) figure] : 0.0f;
    }

    // Fills every channel of ctrlBlock with K x the gliding Shape, one glide
    // step per sample index. Leaves the block untouched for an unknown figure.
    void processCtrlBlk (juce::dsp::AudioBlock<float>& ctrlBlock, LinearGlide& shape, int figure) const noexcept;

    // Reads phase x = phaseIn[i] and control c = yInOut[i], then writes the
    // figure's X to xOut[i] and its Y to yInOut[i], both times gain. xOut may
    // alias phaseIn.
    void processShapeSig (int figure, float* xOut, float* yInOut, const float* phaseIn, int count,
                          float gain = 1.0f) const noexcept;

    /** The angle's turns along a phase that moves by a fixed increment a sample, as
        rotations: over four samples, and from a group's first sample to each of its four.
        Kept by the caller: the sines and cosines are recomputed only when the increment
        changes. */
    struct FourSampleTurn
    {
        /** Inline, as the increment mostly stands still from block to block. */
        void setIncrement (float newIncrement) noexcept
        {
            if (newIncrement != increment)
                turnBy (newIncrement);
        }

        float increment = 0.0f;
        float cos = 1.0f, sin = 0.0f;
        std::array<float, 4> laneCos { 1.0f, 1.0f, 1.0f, 1.0f }, laneSin {};

    private:
        void turnBy (float newIncrement) noexcept;
    };

    // The figure along a steady phase ramp: sample i lies at startPhase + (i + 1) x the
    // turn's increment, wrapped (without offset). The control is the value c, or
    // controls[i] where controls is not null (it may alias yOut). Writes X and Y times gain.
    // The angle's sine and cosine follow the rotations from an exact evaluation every few
    // groups, so the signal stays within float rounding of processShapeSig on the phases.
    void processSteadySig (int figure, float* xOut, float* yOut, double startPhase, const FourSampleTurn& turn,
                           const float* controls, float c, int count, float gain) const noexcept;

    // Appends 101 points of the figure, scaled by size, to path: X spans the
    // width, positive Y is drawn above the centre; margin shifts both axes.
    void createShapePath (juce::Path& path, int figure, juce::Rectangle<float> bounds,
                          float margin, float shape, float size) const;

    [[nodiscard]] static juce::Point<float> figurePoint (int figure, float theta, float control) noexcept;

private:
    static constexpr std::array<float, numFigures> controlScales { 3.14f,
                                                                   juce::MathConstants<float>::pi,
                                                                   juce::MathConstants<float>::pi,
                                                                   juce::MathConstants<float>::twoPi,
                                                                   juce::MathConstants<float>::pi,
                                                                   juce::MathConstants<float>::halfPi };
};
