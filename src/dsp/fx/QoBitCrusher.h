#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Word-length reducer, 1 to 16 bits (bit factor 0..1, bits = floor(15.5 f + 1)), with three
    quantisers: 0 first-order delta-sigma with dither, 1 second-order delta-sigma, 2 nearest
    step with dither. A quality gain g (0.33..1, or 0.85..1 in mode 2) before the quantiser
    and 1 / g after it lets more or less of the signal fall into the coarse steps.
    Samples below 0.005 (0.009 in mode 1) count as silence, so quiet tails fade out. */
class QoBitCrusher : public juce::dsp::ProcessorBase
{
public:
    enum Mode : int
    {
        firstOrder = 0,
        secondOrder,
        nearest
    };

    static constexpr juce::int64 randomSeed = 0xd17e5;

    QoBitCrusher();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setQuantizeMode (int mode) noexcept { quantizeMode = mode; }
    /** 0..1; ramps over 0.1 ms worth of blocks. */
    void setBitFactor (float amount) noexcept { bitSmoother.setTargetValue (amount); }
    /** 0..1; the curve depends on the mode, so set the mode first. */
    void setQualityFactor (float quality) noexcept;

    [[nodiscard]] float levelsAt (float bitFactor) const noexcept { return levelTable.processSample (bitFactor); }
    [[nodiscard]] float stepAt (float bitFactor) const noexcept { return stepTable.processSample (bitFactor); }
    [[nodiscard]] float getQualityGainTarget() const noexcept { return qualityGain.getGainLinear(); }
    [[nodiscard]] float getInverseGainTarget() const noexcept { return inverseQualityGain.getGainLinear(); }

    [[nodiscard]] static float processNormalQuantize (float sample, float step, float levels) noexcept;
    float processDeltaSigma (float sample, float dither, float levels, float step, int channel) noexcept;
    float process2ndOdrDeltaSigma (float sample, float levels, float step, int channel, float threshold) noexcept;

private:
    float sampleRate = 44100.0f;
    int quantizeMode = firstOrder;
    std::array<float, 2> integrator1 {};
    std::array<float, 2> integrator2 {};
    std::array<float, 2> lastQuantized {};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> bitSmoother { 0.0f };
    juce::dsp::Gain<float> qualityGain;
    juce::dsp::Gain<float> inverseQualityGain;
    juce::Random random; // reseeded by reset, so a run can be repeated exactly
    juce::HeapBlock<float> noise;
    size_t noiseSize = 0;
    juce::dsp::LookupTableTransform<float> levelTable;
    juce::dsp::LookupTableTransform<float> stepTable;
};
