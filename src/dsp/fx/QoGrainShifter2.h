#pragma once

#include "dsp/fx/BiPhasor.h"
#include <juce_dsp/juce_dsp.h>

#include <array>

/** Grain pitch shifter on its own ring with first-order all-pass interpolated taps and a
    per-sample interface. Each new grain takes a length of 5..150 ms from the grain size,
    raised at random by up to `pitch random` (which varies its pitch slightly). Call
    prepareNextBlkProcess before processSample calls; process does it itself. */
class QoGrainShifter2 : public juce::dsp::ProcessorBase
{
public:
    static constexpr juce::int64 randomSeed = 0x51a7e5;

    QoGrainShifter2();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Semitones; stores r - 1. */
    void setTune (float semitones) noexcept;
    /** 0..1 (limited): nominal grain 5..150 ms. */
    void setGrainSize (float size) noexcept { grainSizeSmoother.setTargetValue (juce::jlimit (0.0f, 1.0f, size)); }
    /** 0..1 (limited): a new grain's size rises at random by up to 0.1 amount^2. */
    void setPtchRnd (float amount) noexcept { pitchRandom = 0.1f * juce::square (juce::jlimit (0.0f, 1.0f, amount)); }

    /** Advances the grain size and tune and writes the block's phases. */
    void prepareNextBlkProcess (int numSamples) noexcept;
    /** One sample of one channel (0 or 1) at a sample index of the prepared block. */
    float processSample (float sample, int sampleIndex, int channel) noexcept;

    [[nodiscard]] int getRingLength() const noexcept { return ringLength; }
    [[nodiscard]] float getTuneTarget() const noexcept { return tuneSmoother.getTargetValue(); }
    [[nodiscard]] float getPitchRandom() const noexcept { return pitchRandom; }

private:
    struct Grain
    {
        float offset = 0.0f;
        float length = 0.0f;
        bool restartFlag = true;
        std::array<int, 2> tapDelay { 1, 1 };
        std::array<float, 2> tapFraction {};
        std::array<float, 2> allpassState {};
        std::array<float, 2> lastDelay { -1.0f, -1.0f };
    };

    float tap (Grain& grain, int channel, float phase) noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    float pitchRandom = 0.0f;
    std::array<Grain, 2> grains;
    juce::HeapBlock<float> phases;
    size_t phaseCapacity = 0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> grainSizeSmoother { 0.5f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> tuneSmoother { 1.0f };
    int ringLength = 10;
    juce::HeapBlock<float> ring; // two channels of ringLength + 1 samples
    std::array<int, 2> writePos {};
    BiPhasor<float> phasor;
    juce::Random random; // reseeded by reset, so a run can be repeated exactly
    juce::dsp::LookupTableTransform<float> grainWindow;
};
