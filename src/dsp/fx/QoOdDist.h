#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

/** Drive unit with three characters at twice the rate, one ramped drive d (0..1) per channel:
      overdrive   y = sin(w x) / sin(clamp(w, 0.01, pi/2)), w = (6.9 d + 0.1) pi / 10;
      distortion  a high-passed copy (720 Hz) is driven into a cubic clip with gain
                  11.851 + 106.383 d, added to the dry signal, clamped to +-1.4, halved,
                  halved again and low-passed (723 Hz);
      saturation  linear up to t = 1 - d, then t + e / (1 + (e / (1 - t))^2) with e = |x| - t,
                  and (1 + t) / 2 above full scale.
    The drive advances once per group of four oversampled samples (3 ms ramps). */
class QoOdDist : public juce::dsp::ProcessorBase
{
public:
    enum Mode : int
    {
        overdrive = 0,
        distortion,
        saturation
    };

    QoOdDist();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setMode (int mode) noexcept { distMode = mode; }
    /** Drive of one channel (0 or 1), limited to 0..1. */
    void setDrive (int channel, float drive) noexcept;
    /** The same drive on both channels. */
    void setDrive (float drive) noexcept { setDrive (0, drive), setDrive (1, drive); }
    [[nodiscard]] int getLatencySamples() const noexcept;

    [[nodiscard]] static float overdriveCurve (float x, float d) noexcept
    {
        const auto w = (6.9f * d + 0.1f) * 0.31415927f;
        const auto n = d >= -0.009879567f ? 1.0f / std::sin (juce::jmin (w, 1.5707964f)) : 100.00167f;
        return n * std::sin (w * x);
    }
    [[nodiscard]] static float distortionCurve (float highPassed, float dry, float d) noexcept
    {
        const auto g = 106.383f * d + 11.851f;
        const auto u = 1.0416666f * juce::jlimit (-1.0f, 1.0f, g * highPassed);
        const auto c = 0.96f * (1.5f * u - 0.5f * u * u * u);
        return 0.5f * juce::jlimit (-1.4f, 1.4f, c + dry);
    }
    [[nodiscard]] static float saturationCurve (float x, float d) noexcept
    {
        const auto t = juce::jmin (1.0f - d, 1.0f);
        const auto a = std::abs (x);
        float shaped = a;
        if (a > 1.0f)
            shaped = 0.5f * (1.0f + t);
        else if (a > t)
        {
            const auto e = (a - t) / (1.0f - t);
            shaped = t + (a - t) / (1.0f + e * e);
        }
        return x < 0.0f ? -shaped : shaped;
    }

private:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    template <typename Curve>
    static void shapeInGroups (float* x, int n, Smoother& drive, Curve curve) noexcept;

    int distMode = overdrive;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    std::array<Smoother, 2> driveSmoothers;
    juce::dsp::FirstOrderTPTFilter<float> highPass;
    juce::dsp::FirstOrderTPTFilter<float> lowPass;
    juce::AudioBuffer<float> splitBuffer;
};
