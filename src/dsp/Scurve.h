#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

/** Odd-symmetric depth curves for modulation amounts in [-1, 1].

    A slot amount d is applied as sign(d) * T(min(|d|, 1)), where T is a 128-point
    table over [0, 1] with T(0) = 0 and T(1) = 1, so small amounts act finely and full
    amounts reach full depth. One instance per process, through
    juce::SharedResourcePointer<Scurve>; the tables are read-only after construction.
    How a modulated parameter is read with them is ModulatedParamReader's rule.
*/
class Scurve
{
public:
    Scurve();

    /** Curve 0, 3x^2.3 - 2x^3.3: every modulated parameter. */
    [[nodiscard]] float calcModDep (float amount) const noexcept   { return mapSigned (curve0, amount); }
    /** Curve 1, x^3: rate modulation of the rate-driven sources. */
    [[nodiscard]] float calcModDep2 (float amount) const noexcept  { return mapSigned (curve1, amount); }
    /** Curve 2, x^4. */
    [[nodiscard]] float calcModDep3 (float amount) const noexcept  { return mapSigned (curve2, amount); }
    /** Curve 3, 3x^1.6 - 2x^2.4. */
    [[nodiscard]] float calcModDep4 (float amount) const noexcept  { return mapSigned (curve3, amount); }
    /** Curve 4, 3x^3.2 - 2x^4.8. */
    [[nodiscard]] float calcModDep5 (float amount) const noexcept  { return mapSigned (curve4, amount); }
    /** Curve 5, (256^x - 1) / 255. */
    [[nodiscard]] float calcModDep6 (float amount) const noexcept  { return mapSigned (curve5, amount); }
    /** Curve 6, curve 0 in double precision. */
    [[nodiscard]] double calcModDep (double amount) const noexcept { return mapSigned (curve6, amount); }

    /** Types 0..4 select curves 0..4; any other type passes the amount through. */
    [[nodiscard]] float calcModDepSwitch (float amount, int type) const noexcept;

private:
    template <typename T>
    static T mapSigned (const juce::dsp::LookupTableTransform<T>& curve, T amount) noexcept
    {
        // the amount is already inside the table's range, so its clamp is left out
        if (amount > T (0))
            return curve.processSampleUnchecked (std::min (amount, T (1)));
        if (amount < T (0))
            return -curve.processSampleUnchecked (std::min (-amount, T (1)));
        return amount; // 0 stays exactly 0, NaN passes through
    }

    juce::dsp::LookupTableTransform<float> curve0, curve1, curve2, curve3, curve4, curve5;
    juce::dsp::LookupTableTransform<double> curve6;
};
