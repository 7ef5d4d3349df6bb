#pragma once

#include <juce_dsp/juce_dsp.h>

/** The controls a drive-plus-filter unit runs on, shared by the SVF engine and each
    unit of the Dual engine: the normalised-cutoff-to-Hz table, the cutoff glide and the
    four linear ramps (morph, resonance, drive, offset). The owner advances them once per
    sub-block of its oversampled signal.

    Cutoff: 20 Hz at 0 up to min(max(fs / 2, 8000), 22000) Hz at 1, exponential in
    between (256 points), so 0.5 lands near 632 Hz at 44.1 kHz. The glide is the one-pole
    of CutoffGlide, taken at the processing rate. */
class FilterUnitControls
{
public:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** Twice the host rate below 192 kHz, else the host rate. */
    [[nodiscard]] static float processingRateFor (double hostRate) noexcept;

    /** Builds the cutoff table and the ramp lengths for the host rate; allocates. */
    void prepare (double hostRate);
    /** Ramps jump to their targets; the glide keeps its place. */
    void reset() noexcept;
    /** Ramps and glide back to where a freshly prepared unit starts. */
    void restart() noexcept;

    void setCutoffTarget (float normalised) noexcept { cutoffTarget = normalised; }
    /** The glide's one-pole coefficient from the smoothing control. */
    void setGlide (float smoothControl) noexcept;
    /** One glide step; returns the smoothed cutoff, limited to 0.00001..1. */
    float nextCutoff() noexcept;

    [[nodiscard]] float lastCutoff() const noexcept { return limitedCutoff; }
    [[nodiscard]] float cutoffToHz (float normalised) const noexcept { return cutoffTable (normalised); }

    Ramp morph { 0.0f }, resonance { 0.0f }, drive { 0.0f }, offset { 0.5f };

private:
    juce::dsp::LookupTableTransform<float> cutoffTable;
    double hostRate = 44100.0;
    float processingRate = 88200.0f;
    float cutoffTarget = 1.0f;
    float smoothedCutoff = 0.0f;
    float limitedCutoff = 0.0f;
    float glideCoef = 1.0f;
};
