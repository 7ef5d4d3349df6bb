#pragma once

#include <juce_dsp/juce_dsp.h>

/** Transient shaper: attack and sustain controls (0.5 neutral) emphasise (above) or soften
    (below) onsets and tails. A fast and a slow follower give the attack difference, two
    followers of different decay the sustain difference; their sum p shapes the signal as
    x + p (w x + s), s a lightly smoothed copy of x. Coefficients are per sample, whatever
    the rate. The output is scaled by 1.1. */
class QoEnvShaper : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Both 0..1 (limited). */
    void setAtkAndSus (float attack, float sustain) noexcept;
    void calcAtkCoef() noexcept;
    void calcSusCoef() noexcept;
    void processEnvs (juce::dsp::AudioBlock<float>& block, int channelMode, int numSamples) noexcept;

    [[nodiscard]] float getAtkAmount() const noexcept { return atkAmount; }
    [[nodiscard]] float getSusAmount() const noexcept { return susAmount; }

private:
    float atkFastEnv = 0.0f, atkSlowEnv = 0.0f, susSlowEnv = 0.0f, susFastEnv = 0.0f;
    float atkAmount = 0.5f, susAmount = 0.5f;
    float atkRiseA = 0.0f, atkRiseB = 0.0f;
    float atkFall = 0.9996019f;
    float susRise = 0.03981072f;
    float susFallA = 0.0f, susFallB = 0.0f;
    float dryWeight = 0.982f, smoothWeight = 0.018f;
    float extraWeight = 0.0f;
    float smoothL = 0.0f, smoothR = 0.0f;
    float atkParam = 0.0f, susParam = 0.0f;
    float atkBase = 0.031622775f;
    float susBase = 0.99996835f;
    juce::HeapBlock<char> scratchStorage;
    juce::dsp::AudioBlock<float> scratch;
};
