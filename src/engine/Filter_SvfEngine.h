#pragma once

#include "engine/FilterDisplayHandOff.h"
#include "engine/FilterUnitControls.h"
#include "engine/Filter_EngineBase.h"
#include "engine/SubBlockGrid.h"
#include "dsp/QoMorphSvf.h"
#include "dsp/QoOverDrive.h"

/** Filter type 0, "SVF": a morphing state-variable filter with a drive stage before
    or after it, run at twice the host rate. The filter is prepared with the host rate
    while it runs on the 2x signal, so its corners sit at twice the table's values.
    Cutoff glides through a one-pole per 64-sample sub-block of the oversampled
    signal; morph, resonance, drive and offset follow linear ramps on the same grid.
    Upsampling, drive, filter and downsampling run together sample by sample, so the
    oversampler's work fills the time the filter's recursion waits on its tanh. */
class Filter_SvfEngine : public Filter_EngineBase
{
public:
    using Filter_EngineBase::Filter_EngineBase;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Ramps jump to their targets; filter state and smoothed cutoff are kept. */
    void reset() override;
    void restart() override;
    [[nodiscard]] int getLatencySamp() const override { return latencySamples; }
    void publishDisplay() override;

    /** Normalised cutoff 0..1 to Hz: 20 Hz up to min(max(fs / 2, 8000), 22000). */
    [[nodiscard]] float cutoffToHz (float normalised) const noexcept { return controls.cutoffToHz (normalised); }
    /** The resonance curve 3x^1.27 - 2x^1.98, limited to 0..0.99998. */
    [[nodiscard]] float shapeResonance (float r) const noexcept { return resonanceTable (r); }

private:
    void updateParams (int numSamples);
    void updateCoefficients();
    void processRun (juce::dsp::AudioBlock<float> run);

    QoMorphSvf filter;
    QoOverDrive drive;
    SubBlockGrid grid { subBlockLength / 2 }; // host samples: subBlockLength at 2x

    FilterUnitControls controls;
    int drivePosition = 0;
    int offsetOctaves = 1;

    juce::dsp::LookupTableTransform<float> resonanceTable;
    std::unique_ptr<QoHalfBandOversampler> oversampler;
    int latencySamples = 0;

    FilterDisplayHandOff display;
    std::atomic<bool> displayFresh { false };
};
