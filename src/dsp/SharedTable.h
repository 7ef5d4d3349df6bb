#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The nineteen fixed control curves (128 points each, linear interpolation, input
    clamped) that map a knob position to a rate, a time or a shaped value without
    calling exp or pow on the audio thread. One instance per process, through
    juce::SharedResourcePointer<SharedTable>; read-only after construction.

    Curve inputs are [0, 1], except curve 11 (swing), whose input is [-1, 1].
*/
class SharedTable
{
public:
    enum Curve
    {
        lfoFreeRate = 0,   // 0.01..20 Hz, (300^x - 1) shape
        slowFreeRate,      // 0.01..10 Hz
        stepFreeRate,      // 0.01..64 Hz
        attackTime,        // 0.0001..0.5 s, (600^x - 1) shape
        releaseTime,       // 0.005..1 s
        stepFallLinear,    // curves 5..10: step shapes of the step sequencer
        stepFallFast,
        stepFallSlow,
        stepRiseLinear,
        stepRiseExp,
        stepRiseFast,
        swing,             // 0.5 (1 + x|x|) over [-1, 1]
        squareRoot,
        valley,            // 1.333 down to 0.67 at the centre and back
        power18,
        smoothStep,
        exp300,
        exp20,
        smoothingTime,     // 0.005..0.38 s
        numCurves
    };

    SharedTable();

    [[nodiscard]] const juce::dsp::LookupTableTransform<float>& getCurve (int index) const noexcept
    {
        return curves[(size_t) index];
    }

    /** Clamped, interpolated read of one curve. */
    [[nodiscard]] float processSample (int curveIndex, float x) const noexcept
    {
        return curves[(size_t) curveIndex].processSample (x);
    }

private:
    std::array<juce::dsp::LookupTableTransform<float>, numCurves> curves;
};
