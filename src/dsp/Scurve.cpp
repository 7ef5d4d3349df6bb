/*
 * Fills the seven depth curves at construction, each sampled at 128 points over [0, 1], and maps a
 * type number to one of the first five.
 */
#include "dsp/Scurve.h"

#include <cmath>

namespace
{
constexpr size_t numCurvePoints = 128;

// The smoothstep-like family 3x^a - 2x^b: slow near 0, flat towards 1.
float easeCurve (float x, float a, float b) { return 3.0f * std::pow (x, a) - 2.0f * std::pow (x, b); }
} // namespace

Scurve::Scurve()
{
    // easeCurve gives 0 at x = 0 and 3 - 2 = 1 at x = 1, so every ease curve meets both ends
    // exactly.
    curve0.initialise ([] (float x) { return easeCurve (x, 2.3f, 3.3f); }, 0.0f, 1.0f, numCurvePoints);
    curve1.initialise ([] (float x) { return x * x * x; }, 0.0f, 1.0f, numCurvePoints);
    curve2.initialise ([] (float x) { return x * x * x * x; }, 0.0f, 1.0f, numCurvePoints);
    curve3.initialise ([] (float x) { return easeCurve (x, 1.6f, 2.4f); }, 0.0f, 1.0f, numCurvePoints);
    curve4.initialise ([] (float x) { return easeCurve (x, 3.2f, 4.8f); }, 0.0f, 1.0f, numCurvePoints);
    // (256^x - 1) / 255, with ln 256 = 5.545177444479562
    curve5.initialise ([] (float x) { return (float) ((std::exp (5.545177444479562 * x) - 1.0) * 0.00392156862745098); },
                       0.0f, 1.0f, numCurvePoints);
    curve6.initialise ([] (double x) { return 3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3); },
                       0.0, 1.0, numCurvePoints);
}

float Scurve::calcModDepSwitch (float amount, int type) const noexcept
{
    switch (type)
    {
        case 0: return calcModDep (amount);
        case 1: return calcModDep2 (amount);
        case 2: return calcModDep3 (amount);
        case 3: return calcModDep4 (amount);
        case 4: return calcModDep5 (amount);
        // Type 5 and above pass through, so curve 5 is reached only through calcModDep6.
        default: return amount;
    }
}
