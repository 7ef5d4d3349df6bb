#pragma once

#include <JuceHeader.h>

#include <vector>

/** Draws a shaper curve in pixels as the engine plays it: from node to node, each
    segment bent by its start node's curvature (CurveShaper), then a closing segment from
    the last node to the right edge at the first node's height. Bent segments are
    sampled at about samplesPerPixel points per pixel of width, between 4 and a cap, so
    the cost does not depend on the display's size; straight segments, segments
    narrower than half a pixel and segments that run backwards are one line each. */
struct ShaperCurveTracer
{
    struct Node
    {
        float x, y, curvature; // pixels (y downwards) and the stored curvature
    };

    struct Sampling
    {
        float samplesPerPixel;
        int maxSegmentSamples;
        int maxClosingSamples;
        juce::Range<float> yRange; // sampled values are kept inside
    };

    static constexpr int minSamples = 4;

    // An empty path for fewer than two nodes.
    static juce::Path trace (const std::vector<Node>& nodes, float endX, const Sampling& sampling);
};
