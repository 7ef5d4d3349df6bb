#pragma once

#include <juce_dsp/juce_dsp.h>

/** Ducking gain of the delays: the source block (its channels summed at 0.707 when stereo)
    is rectified, followed by an RMS ballistics envelope, scaled by the sensitivity
    10 s^1.3 and turned into the gain 1 - clamp(d, 0, 1), which processBlock applies to a
    target block of the same length. A silent source leaves the target unchanged. */
class QoDucker_Engine : public juce::dsp::ProcessorBase
{
public:
    QoDucker_Engine();

    /** Sets the attack to 100 ms and the release to 500 ms. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    /** Clears the envelope and the gain block (a cleared block silences the target). */
    void reset() override;

    void setSens (float s) noexcept { sensitivity = 10.0f * sensCurve.processSample (s); }
    /** 3 + 497 (e^(4a) - 1) / 19 ms. */
    void setAttack (float a);
    /** 20.1 + 1479.9 (e^(4.82 r) - 1) / 123 ms: 20.1 .. 1500 ms. */
    void setRelease (float r);
    static float logScale (float x) noexcept { return (std::exp (4.0f * x) - 1.0f) / 19.0f; }

    void pushSourceSamples (juce::dsp::AudioBlock<const float> source) noexcept;
    void processBlock (juce::dsp::AudioBlock<float> target) noexcept;

    [[nodiscard]] float getSensitivity() const noexcept { return sensitivity; }
    [[nodiscard]] float getGain (int sample) const noexcept { return gainBlock.getSample (0, sample); }

private:
    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    float sensitivity = 0.0f;
    juce::dsp::BallisticsFilter<float> ballistics;
    juce::HeapBlock<char> gainStorage;
    juce::dsp::AudioBlock<float> gainBlock;
    juce::dsp::LookupTableTransform<float> sensCurve;
};
