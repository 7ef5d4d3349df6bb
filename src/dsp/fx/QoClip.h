#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

/** Clipper with four curves run at twice the rate through a half-band oversampler:
      hard   antiderivative-antialiased clip: y = (F(x) - F(s)) / (x - s), F the integral of
             clamp(u, -1, 1), s the previous output (state per channel);
      soft   x / sqrt(1 + x^2);
      cubic  u - u^3 / 3 with u = clamp(x, -1, 1), peak 2/3;
      sine   0.9 sin(clamp(pi/2 x, -3.236068, 3.236068)): folds back above |x| = 1.
    Any other mode passes the signal through the oversampling filters only. */
class QoClip : public juce::dsp::ProcessorBase
{
public:
    enum Mode : int
    {
        hard = 0,
        soft,
        cubic,
        sine
    };

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setMode (int mode) noexcept { clipMode = mode; }
    [[nodiscard]] int getMode() const noexcept { return clipMode; }
    /** Delay of the oversampling filters in samples at the host rate. */
    [[nodiscard]] int getLatencySamples() const noexcept;

    static void processHardClip (float* samples, float& state, int numSamples) noexcept;
    static void processSoftClip (float* samples, int numSamples) noexcept;
    static void processCubicClip (float* samples, int numSamples) noexcept;
    static void processSinClip (float* samples, int numSamples) noexcept;

private:
    std::array<float, 2> clipState {};
    int clipMode = hard;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
};
