#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

/** Wave folder: three cascaded parabolic stages h(u) = u (|u| - 2), a parabolic stand-in for
    -sin(pi u / 2), at twice the rate. With fold gain g: m = -1.9342 g x, a = 2 h(m),
    b = 2 h(a), y = h(b). Small signals see a gain of about 61.9 g; the fold gain runs from
    0.025 to 1.02 and ramps over 50 ms per channel. */
class QoWavefolder : public juce::dsp::ProcessorBase
{
public:
    QoWavefolder();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Amount 0..1 (limited), fold gain 0.995 amount^1.3 + 0.025. */
    void setFoldVal (float amount) noexcept;
    [[nodiscard]] float getFoldGainTarget() const noexcept { return foldSmoothers[0].getTargetValue(); }
    [[nodiscard]] int getLatencySamples() const noexcept;

    /** The fold of one sample. |m| is held at 2, where the parabolas stay inside [-1, 1]:
        beyond it each stage would square its input and loud signals would overflow. */
    [[nodiscard]] static float fold (float x, float gain) noexcept
    {
        auto h = [] (float u) { return u * (std::abs (u) - 2.0f); };
        const auto m = juce::jlimit (-2.0f, 2.0f, 2.0f * x * (-0.9671f * gain));
        const auto a = 2.0f * h (m);
        const auto b = 2.0f * h (a);
        return h (b);
    }

private:
    float sampleRate = 44100.0f;
    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, 2> foldSmoothers;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    juce::dsp::LookupTableTransform<float> foldCurve;
};
