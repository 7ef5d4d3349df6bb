/*
 * Builds a random shaper point list of one of three kinds from a juce::Random passed in. The
 * one-argument make reseeds the generator from the clock and draws the kind from it; the
 * two-argument form draws from the generator as it stands, so a generator seeded the same way
 * gives the same curve.
 */
#include "panels/mod/shaper/ShaperCurveRandomiser.h"

namespace
{
ShaperPointList randomPoints (juce::Random& random)
{
    // n is 4, 8 … 32, and x runs from 0 to (n - 1) / n; curvature spans -1 to just under 1.
    const int n = 4 * random.nextInt (8) + 4;
    const float step = 1.0f / (float) n;
    ShaperPointList points;
    float x = 0.0f;
    for (int k = 0; k < n; ++k, x += step)
    {
        const float y = random.nextFloat();
        const float c = (random.nextFloat() - 0.5f) * 2.0f;
        points.emplace_back (x, y, c);
    }
    return points;
}

ShaperPointList ramps (juce::Random& random)
{
    enum SubKind
    {
        falling,
        rising,
        triangles
    };

    // 4 to 16 shapes; with the leading origin point each shape adds two points except the last,
    // which adds one, so the list holds 2n points.
    const int n = 4 * random.nextInt (4) + 4;
    const float step = 1.0f / (float) n;
    // Bends and random heights are each chosen once for the whole curve.
    const bool bent = random.nextFloat() > 0.3f;
    const bool randomHeights = random.nextFloat() > 0.3f;
    const auto subKind = random.nextInt (3);

    // Heights lie from 0.1 to just under 1, bends from -0.95 to just under 0.95.
    const auto height = [&] { return randomHeights ? random.nextFloat() * 0.9f + 0.1f : 1.0f; };
    const auto bend = [&] { return bent ? (random.nextFloat() - 0.5f) * 1.9f : 0.0f; };

    ShaperPointList points { { 0.0f, 0.0f, 0.0f } };
    float x = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const bool last = i == n - 1;
        // Each falling ramp jumps up at x and bends down to 0 one step later; the first jump rises
        // from the origin point at the same x.
        if (subKind == falling)
        {
            const float h = height();
            points.emplace_back (x, h, bend());
            x += step;
            if (! last)
                points.emplace_back (x, 0.0f, 0.0f);
        }
        else if (subKind == rising)
        {
            // The peak and the zero under it share one x, a vertical drop; the bend goes on the
            // zero point, which starts the next rise.
            x += step;
            points.emplace_back (x, height(), 0.0f);
            if (! last)
                points.emplace_back (x, 0.0f, bend());
        }
        else
        {
            const float peakBend = bend();
            x += step * 0.5f;
            points.emplace_back (x, height(), peakBend);
            x += step * 0.5f;
            if (! last)
                points.emplace_back (x, 0.0f, bend());
        }
    }
    return points;
}

ShaperPointList steps (juce::Random& random)
{
    // n is 8 to 64 and half 4 to 32; levels 0 to half - 2 give half - 1 flat levels. For n = 8:
    // step 0.25, levels at x 0, 0.25 and 0.5, the last ending at 0.75.
    const int n = 8 * random.nextInt (8) + 8;
    const float step = 2.0f / (float) n;
    const int half = n / 2;
    const float firstLevel = random.nextFloat();

    ShaperPointList points;
    for (int j = 0; j <= half - 2; ++j)
    {
        // The last level repeats the first, so the closing segment back to the first point's
        // height stays flat.
        const float level = (j == 0 || j == half - 2) ? firstLevel : random.nextFloat();
        points.emplace_back ((float) j * step, level, 0.0f);
        points.emplace_back ((float) (j + 1) * step, level, 0.0f);
    }
    return points;
}
} // namespace

ShaperPointList ShaperCurveRandomiser::make (juce::Random& random)
{
    random.setSeedRandomly();
    return make (random, static_cast<Kind> (random.nextInt (numKinds)));
}

ShaperPointList ShaperCurveRandomiser::make (juce::Random& random, Kind kind)
{
    auto points = kind == Kind::randomPoints ? randomPoints (random) : kind == Kind::ramps ? ramps (random) : steps (random);
    // Summed steps can overshoot 1 by a rounding error.
    ShaperData::makeValid (points);
    return points;
}
