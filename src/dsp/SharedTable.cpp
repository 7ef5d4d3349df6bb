/*
 * Builds the nineteen shared curves from a table of formulas, one per Curve value in enum order,
 * each evaluated in double and stored as float. The static_assert keeps the formula count equal to
 * numCurves.
 */
#include "dsp/SharedTable.h"

#include <cmath>
#include <functional>

namespace
{
constexpr double ln300 = 5.703782474656201;
constexpr double ln600 = 6.396929655216146;
constexpr double ln6 = 1.791759469228055;
constexpr double ln20 = 2.995732273553991;
constexpr double invOneMinus2PowMinus53 = 1.0260439547124869; // 1 / (1 - 2^-5.3)
constexpr double inv2Pow53MinusOne = 0.026043954712486935;    // 1 / (2^5.3 - 1)

// (300^x - 1) / 299
double exp300Shape (double x) { return (std::exp (ln300 * x) - 1.0) * 0.0033444816053511705; }

// (600^x - 1) / 599
double exp600Shape (double x) { return (std::exp (ln600 * x) - 1.0) * 0.001669449081803005; }

// Both shapes give 0 at x = 0 and 1 at x = 1, because of the reciprocal scale factors above.
double fastFall (double x) { return (1.0 - std::exp2 (-5.3 * x)) * invOneMinus2PowMinus53; }
double slowRise (double x) { return (std::exp2 (5.3 * x) - 1.0) * inv2Pow53MinusOne; }

// [4/4] Pade approximant of e^a, for 20^x on [0, 1]
double pade44Exp (double a)
{
    // At a = 0 numerator and denominator are both 1680, so curve exp20 starts at exactly 0.
    return ((((a + 20.0) * a + 180.0) * a + 840.0) * a + 1680.0)
         / ((((a - 20.0) * a + 180.0) * a - 840.0) * a + 1680.0);
}

double valley (double x)
{
    constexpr double floorValue = 0.67, depth = 0.66333336;
    // x = 0 gives 0.67 + 0.66333 = 1.3333, x = 0.5 gives 0.67 from the second branch, and x = 1
    // gives 1.3333 again.
    if (x < 0.5)
        return floorValue + depth * (1.0 - std::pow (2.0 * x, 3.0));
    return floorValue + depth * std::pow (2.0 * x - 1.0, 3.0);
}

using Formula = double (*) (double);

// Entry i builds curve i, so this order must match the enum. For example, entry 0 gives 0.01 Hz at
// x = 0 and 0.01 + 19.99 = 20 Hz at x = 1.
const Formula formulas[] = {
    [] (double x) { return 0.01 + 19.99 * exp300Shape (x); },
    [] (double x) { return 0.01 + 9.99 * exp300Shape (x); },
    [] (double x) { return 0.01 + 63.99 * exp300Shape (x); },
    [] (double x) { return 0.0001 + 0.4999 * exp600Shape (x); },
    [] (double x) { return 0.005 + 0.995 * exp600Shape (x); },
    [] (double x) { return 1.0 - x; },
    [] (double x) { return 1.0 - fastFall (x); },
    [] (double x) { return 1.0 - slowRise (x); },
    [] (double x) { return x; },
    slowRise,
    fastFall,
    [] (double x) { return 0.5 * (1.0 + x * std::abs (x)); },
    [] (double x) { return std::sqrt (x); },
    valley,
    [] (double x) { return std::pow (x, 1.8); },
    [] (double x) { return x * x * (3.0 - 2.0 * x); },
    exp300Shape,
    [] (double x) { return (pade44Exp (ln20 * x) - 1.0) * 0.05263157894736842; },
    [] (double x) { return 0.005 + 0.375 * (std::exp (ln6 * x) - 1.0) * 0.2; },
};
static_assert (std::size (formulas) == SharedTable::numCurves);
} // namespace

SharedTable::SharedTable()
{
    for (size_t i = 0; i < curves.size(); ++i)
    {
        const auto formula = formulas[i];
        // Only the swing curve spans [-1, 1]. It gives 0 at x = -1, 0.5 at x = 0 and 1 at x = 1.
        const auto minInput = i == swing ? -1.0f : 0.0f;
        curves[i].initialise ([formula] (float x) { return (float) formula ((double) x); }, minInput, 1.0f, 128);
    }
}
