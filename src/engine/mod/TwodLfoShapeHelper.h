#pragma once

#include <JuceHeader.h>

#include "engine/mod/QoLinearRamp.h"

/** The six closed figures of the two-dimensional LFO, as signals for the engine and as
    paths for the editor, so a drawing shows the path the signal follows.

    For a phase x in [0, 1), theta = 2 pi x, and a control c = Shape * K(figure), which
    shifts the phases of the figure's terms (a circle flattens to an ellipse, a line, and
    turns over). Coordinates lie in [-1, 1]. */
class TwodLfoShapeHelper
{
public:
    enum Figure { lissajous, astroid, hypocycloid, limacon, circle, epicycloid, numFigures };

    /** The control scale K of a figure; 0 for an index outside the six figures. */
    [[nodiscard]] static float controlScale (int figure) noexcept;

    /** Fills every channel with K times the smoothed Shape, one ramp step per sample index. */
    void processCtrlBlk (juce::dsp::AudioBlock<float>& ctrlBlock, QoLinearRamp& shape, int figure) const noexcept;

    /** Reads phase and control sample by sample and writes the figure's X and Y; xOut may
        be phaseIn. An index outside the six figures writes nothing. */
    void processShapeSig (int figure, float* xOut, float* yInOut, const float* phaseIn, int count) const noexcept;

    /** Appends 101 points of the figure, fitted to the bounds' size and shifted by margin. */
    void createShapePath (juce::Path& path, int figure, juce::Rectangle<float> bounds, float margin,
                          float shape, float size) const;

    /** One point of a figure at angle theta with control c. */
    static void figurePoint (int figure, float theta, float c, float& x, float& y) noexcept;
};
