/*
 * Turns shaper nodes in pixel coordinates into a juce::Path: each bent segment is sampled through
 * CurveShaper at a density set by Sampling, and each straight segment is drawn as one line.
 */
#include "panels/mod/shaper/ShaperCurveTracer.h"

#include "engine/mod/CurveShaper.h"

namespace
{
void addSegment (juce::Path& path, ShaperCurveTracer::Node from, juce::Point<float> to, int maxSamples, const ShaperCurveTracer::Sampling& sampling)
{
    const auto bent = CurveShaper::shapedCurvature (from.curvature);
    const float span = to.x - from.x;
    if (bent != 0.0f && span > 0.0f)
    {
        // For example 0.5 samples per pixel over a 100-pixel span gives 50 samples, while a
        // 4-pixel span is raised to minSamples.
        const auto count = juce::jlimit (ShaperCurveTracer::minSamples, maxSamples, (int) (sampling.samplesPerPixel * span));
        const float step = span / (float) count;
        const auto bend = CurveShaper::bendOf (bent);
        const CurveShaper shaper;
        float t = from.x;
        for (int i = 0; i < count; ++i, t += step)
        {
            // The summed t may drift past the segment's end, so each sample is clamped there; the
            // final lineTo then lands exactly on the end node.
            const float tc = juce::jmin (t, to.x);
            const float v = shaper.process (tc, from.x, from.y, to.x, to.y, bend);
            path.lineTo (tc, sampling.yRange.clipValue (v));
        }
    }
    path.lineTo (to);
}
} // namespace

juce::Path ShaperCurveTracer::trace (const std::vector<Node>& nodes, float endX, const Sampling& sampling)
{
    juce::Path path;
    if (nodes.size() < 2)
        return path;

    path.startNewSubPath (nodes.front().x, nodes.front().y);
    for (size_t k = 0; k + 1 < nodes.size(); ++k)
    {
        auto from = nodes[k];
        const auto& to = nodes[k + 1];
        if (to.x - from.x < 0.5f)
            from.curvature = 0.0f; // too narrow to show a bend, or running backwards
        addSegment (path, from, { to.x, to.y }, sampling.maxSegmentSamples, sampling);
    }
    // The closing segment keeps the last node's curvature even when narrow, but a zero or negative
    // span still draws one straight line.
    addSegment (path, nodes.back(), { endX, nodes.front().y }, sampling.maxClosingSamples, sampling);
    return path;
}
