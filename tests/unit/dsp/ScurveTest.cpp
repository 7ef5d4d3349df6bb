/*
 * Checks the Scurve mapping functions on worked values. Each curve maps 0 to 0 and keeps the sign
 * of a negative amount. calcModDep reaches ±1 exactly and holds amounts beyond ±1 at those ends.
 * calcModDepSwitch selects a curve by type number, while types 5 and −1 return the amount
 * unchanged, even an unclamped −1.7.
 */
#include "dsp/Scurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
struct DepthCase
{
    const char* name;
    // Wraps each call so one case table can mix plain functions and lambdas.
    std::function<float (const Scurve&, float)> map;
    float amount;
    float expected;
    float tolerance;
};

float curve0 (const Scurve& s, float d) { return s.calcModDep (d); }
float curve1 (const Scurve& s, float d) { return s.calcModDep2 (d); }

TEST (Scurve, mapsAmountsThroughOddSymmetricCurves)
{
    // The ends of calcModDep must be exact, while interior values get small tolerances. At 0.5,
    // curve 1 gives 0.5³ = 0.125 and curve 2 gives 0.5⁴ = 0.0625. Curves 3 and 4 equal 3u² − 2u³
    // with u = x^0.8 and u = x^1.6. Curve 4 is checked at −0.5 to show the sign is kept.
    const DepthCase cases[] = {
        { "zero is exact", curve0, 0.0f, 0.0f, 0.0f },
        { "full is exact", curve0, 1.0f, 1.0f, 0.0f },
        { "negative full is exact", curve0, -1.0f, -1.0f, 0.0f },
        { "half through curve 0", curve0, 0.5f, 0.40613f, 5.0e-4f },
        { "negative half through curve 0", curve0, -0.5f, -0.40613f, 5.0e-4f },
        { "beyond full acts as full", curve0, 1.7f, 1.0f, 0.0f },
        { "beyond negative full", curve0, -3.0f, -1.0f, 0.0f },
        { "half through curve 1", curve1, 0.5f, 0.125f, 1.0e-3f },
        { "curve 2", [] (const Scurve& s, float d) { return s.calcModDep3 (d); }, 0.5f, 0.0625f, 1.0e-3f },
        { "curve 3", [] (const Scurve& s, float d) { return s.calcModDep4 (d); }, 0.5f, 3.0f * std::pow (0.5f, 1.6f) - 2.0f * std::pow (0.5f, 2.4f), 1.0e-3f },
        { "curve 4", [] (const Scurve& s, float d) { return s.calcModDep5 (d); }, -0.5f, -(3.0f * std::pow (0.5f, 3.2f) - 2.0f * std::pow (0.5f, 4.8f)), 1.0e-3f },
        { "curve 5", [] (const Scurve& s, float d) { return s.calcModDep6 (d); }, 0.5f, 15.0f / 255.0f, 1.0e-3f },
        { "curve 5 full", [] (const Scurve& s, float d) { return s.calcModDep6 (d); }, 1.0f, 1.0f, 1.0e-6f },
        { "double curve", [] (const Scurve& s, float d) { return (float) s.calcModDep ((double) d); }, 0.5f, 0.40613f, 5.0e-4f },
        { "switch type 1 is curve 1", [] (const Scurve& s, float d) { return s.calcModDepSwitch (d, 1); }, 0.5f, 0.125f, 1.0e-3f },
        { "switch type 5 passes", [] (const Scurve& s, float d) { return s.calcModDepSwitch (d, 5); }, 0.37f, 0.37f, 0.0f },
        { "switch type -1 passes", [] (const Scurve& s, float d) { return s.calcModDepSwitch (d, -1); }, -1.7f, -1.7f, 0.0f },
    };

    // Every SharedResourcePointer of one type refers to a single shared Scurve instance.
    juce::SharedResourcePointer<Scurve> scurve;
    for (const auto& c : cases)
        EXPECT_NEAR (c.map (*scurve, c.amount), c.expected, c.tolerance) << c.name;

    // A NaN amount comes out as NaN instead of being clamped to a finite end.
    EXPECT_TRUE (std::isnan (scurve->calcModDep (std::nanf (""))));
}
} // namespace
