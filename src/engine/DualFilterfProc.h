#pragma once

#include <juce_dsp/juce_dsp.h>

#include "engine/FilterDisplayHandOff.h"
#include "engine/FilterUnitControls.h"
#include "engine/SubBlockGrid.h"
#include "dsp/QoLadderFilter.h"
#include "dsp/QoMorphSvf.h"
#include "dsp/QoOverDrive.h"
#include "dsp/Scurve.h"

class ModulatedParamReader;
struct DualFilterParams;
class FilterEngineData;

/** One unit of the Dual engine: a drive stage followed by the morphing SVF (kind 0)
    or the ladder (kind 1), run on the engine's 2x signal but prepared with the host
    rate, so a nominal cutoff f acts at 2f. Coefficients change on a grid of 64
    oversampled samples that runs across blocks. */
class DualFilterfProc
{
public:
    enum Kind { svfKind = 0, ladderKind = 1 };

    explicit DualFilterfProc (int unitIndex);

    /** Prepared with the host's spec; runs at FilterUnitControls::processingRateFor its rate. */
    void prepare (const juce::dsp::ProcessSpec& hostSpec);
    /** Ramps jump to their targets, filters cleared; the smoothed cutoff is kept. */
    void reset();
    /** The state of a unit just built and prepared. */
    void restart();

    /** Reads this unit's parameters and the shared ones, once per host block. */
    void updateParams (const ModulatedParamReader& reader, const FilterEngineData& data);
    /** Filters the oversampled block in place. */
    void processLoop (juce::dsp::AudioBlock<float> block);

    /** Audio thread: stores the display values for the message thread when they changed
        or when forced. Returns true when it stored new ones. */
    bool handOverDisplayValues (bool force);
    /** Message thread: the display biquad of the values last handed over; empty for a
        kind or mode that has none. */
    [[nodiscard]] std::vector<float> createDrawCoefs() const;

    /** Resonance curve 3x^1.3 - 2x^1.99 limited to 0..1, over [0, 0.99995]. */
    [[nodiscard]] float shapeResonance (float r) const noexcept { return qCurveTable (r); }

private:
    void updateCoefficients();
    void processRun (juce::dsp::AudioBlock<float> run);

    juce::SharedResourcePointer<Scurve> scurve;
    const int unitIndex;

    QoMorphSvf svf;
    QoLadderFilter<float> ladder;
    QoOverDrive overDrive;
    SubBlockGrid grid { 64 };

    int filterType = svfKind;
    int ladderMode = 0;

    // The offset ramp is the stereo spread here.
    FilterUnitControls controls;
    juce::dsp::LookupTableTransform<float> qCurveTable;
    FilterDisplayHandOff display;
};
