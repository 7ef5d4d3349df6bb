#pragma once

#include "engine/Filter_EngineBase.h"
#include "engine/SubBlockGrid.h"
#include "dsp/QoMorphSvf.h"
#include "dsp/QoOverDrive.h"

/** Filter type 0, "SVF": a morphing state-variable filter with a drive stage before
    or after it, run at twice the host rate. The filter is prepared with the host rate
    while it runs on the 2x signal, so its corners sit at twice the table's values.
    Cutoff glides through a one-pole per 64-sample sub-block of the oversampled
    signal; morph, resonance, drive and offset follow linear ramps on the same grid. */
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
    [[nodiscard]] float cutoffToHz (float normalised) const noexcept { return cutoffTable (normalised); }
    /** The resonance curve 3x^1.27 - 2x^1.98, limited to 0..0.99998. */
    [[nodiscard]] float shapeResonance (float r) const noexcept { return resonanceTable (r); }

private:
    void updateParams (int numSamples);
    void updateCoefficients();
    void processRun (juce::dsp::AudioBlock<float> run);
    void handOverDisplayValues();

    QoMorphSvf filter;
    QoOverDrive drive;
    SubBlockGrid grid { subBlockLength };

    float cutoffTarget = 1.0f;
    float smoothedCutoff = 0.0f;
    float lastCutoff = 0.0f;
    float smoothingCoef = 1.0f;
    float processingRate = 44100.0f;
    int drivePosition = 0;
    int offsetOctaves = 1;

    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Ramp morphRamp { 0.0f }, resonanceRamp { 0.0f }, driveRamp { 0.0f }, offsetRamp { 0.5f };

    juce::dsp::LookupTableTransform<float> cutoffTable;
    juce::dsp::LookupTableTransform<float> resonanceTable;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    int latencySamples = 0;

    struct DisplayValues
    {
        float morph = 0.0f, resonance = 0.0f, cutoff = 0.0f;
        bool operator!= (const DisplayValues& o) const noexcept
        {
            return morph != o.morph || resonance != o.resonance || cutoff != o.cutoff;
        }
    };
    DisplayValues present, published;
    // Audio thread -> message thread: the latest published values and a fresh flag.
    std::atomic<float> shownMorph { 0.0f }, shownResonance { 0.0f }, shownCutoff { 0.0f };
    std::atomic<bool> displayFresh { false };
};
