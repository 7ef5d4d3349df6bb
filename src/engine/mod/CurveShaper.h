#pragma once

/** One bent segment of the shaper's curve, from (x0, y0) to (x1, y1).
    Curvature 0 is a straight line; c > 0 leaves y0 slowly and arrives steeply,
    c < 0 is the mirror image. The bend is exponential,
      y0 + (y1 - y0) (e^(t k) - 1) / (e^k - 1),  k = m / (1 - m),  m = 0.91 (1.2 |c|)^0.41,
    so |c| = 1 gives k near 50.6. Segments are at least 1 unit long: callers pick
    the coordinate scale that makes that the shortest segment they want.
    Stateless; the engine and the editor's displays share it so sound and
    picture agree. */
class CurveShaper
{
public:
    // The bend of one curvature, computed once per segment by callers that
    // evaluate a segment many times. The exponent t k is worked in powers of two,
    // t K with K = k / ln 2 split into a high part of 12 bits and the rest, so the
    // float product keeps the accuracy a double one would have.
    struct Bend
    {
        float kHigh = 0.0f, kLow = 0.0f; // K = kHigh + kLow
        float invRange = 0.0f;           // 1 / (e^k - 1), as the float exponential gives e^k - 1
        int direction = 0;               // 0 straight, +1 leaves slowly, -1 leaves steeply
    };

    [[nodiscard]] static Bend bendOf (float curvature) noexcept;

    // A stored curvature (-1 to 1) as the segment bends it: a smoothstep of its
    // magnitude, keeping its sign, so small values bend gently. The engine and the
    // editor's curves use it alike.
    [[nodiscard]] static float shapedCurvature (float c) noexcept
    {
        const auto magnitude = c < 0.0f ? (c > -1.0f ? -c : 1.0f) : (c < 1.0f ? c : 1.0f);
        const auto shaped = magnitude * magnitude * (3.0f - 2.0f * magnitude);
        return c < 0.0f ? -shaped : shaped;
    }

    [[nodiscard]] float process (float x, float x0, float y0, float x1, float y1, float curvature) const noexcept
    {
        return process (x, x0, y0, x1, y1, bendOf (curvature));
    }

    /** Outside its span a segment holds its end values, and no result passes them; the
        same arithmetic as processRun. */
    [[nodiscard]] float process (float x, float x0, float y0, float x1, float y1, const Bend& bend) const noexcept;

    /** process over a run of positions in place, four at a time, each position first
        multiplied by positionScale and each result also limited to 0..1; a position beyond x1
        ends its own segment there, a NaN one reads a value of the segment. The same
        arithmetic as process, so finite positions give the same values. */
    void processRun (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend, float positionScale = 1.0f) const noexcept;
    /** processRun for runs whose scaled positions all lie from x0 to x1: the same values,
        with less work per position. A NaN position reads a value of the segment. */
    void processRunWithin (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend, float positionScale = 1.0f) const noexcept;

private:
    template <bool isWithin>
    static void shapeRun (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend, float positionScale) noexcept;
};
