#pragma once

#include "dsp/fx/BiPhasor.h"
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

/** Grain pitch shifter: two taps half a period apart sweep a delay line from the grain
    length down to 0 (up-shift) or up from 0 (down-shift) at (r - 1) / G per second, so
    each reads at speed r = 2^(semitones / 12); a |sin|^0.6 window cross-fades them. A new
    grain length is taken when a tap's window passes its zero, where the jump is silent.
    Delays stay within 5..150 ms; the output is scaled by 0.85. */
class QoGrainShifter : public juce::dsp::ProcessorBase
{
public:
    QoGrainShifter();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Semitones; stores r - 1. */
    void setTune (float semitones) noexcept;
    /** 0..1 (limited): 15..90 ms. */
    void setGrainSize (float size) noexcept;

    [[nodiscard]] float getTuneTarget() const noexcept { return tuneSmoother.getTargetValue(); }
    [[nodiscard]] float getGrainSizeTarget() const noexcept { return grainSizeSmoother.getTargetValue(); }
    [[nodiscard]] float getGrainLength (int grain) const noexcept { return grains[(size_t) grain].length; }
    [[nodiscard]] int getMaxDelaySamples() const noexcept { return delayLine == nullptr ? 0 : delayLine->getMaximumDelayInSamples(); }
    [[nodiscard]] float window (float x) const noexcept { return grainWindow.processSample (x); }

private:
    struct Grain
    {
        float offset;
        float lastPosition;
        float length; // seconds; each tap takes a new length at its own window zero
    };

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    std::unique_ptr<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>> delayLine;
    std::array<Grain, 2> grains { { { 0.0f, 0.0f, 0.052f }, { 0.5f, 0.5f, 0.052f } } };
    juce::HeapBlock<float> phases;
    size_t phaseCapacity = 0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> tuneSmoother { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> grainSizeSmoother { 0.052f };
    BiPhasor<float> phasor;
    juce::dsp::LookupTableTransform<float> grainWindow;
};
