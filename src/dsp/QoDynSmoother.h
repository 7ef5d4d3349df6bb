#pragma once

#include <juce_dsp/juce_dsp.h>
#include <array>

namespace qo::qodsp
{
/** Two identical one-pole low-passes in series, for one or two channels. Each stage has
    the coefficient k = min(2t / (t + 1), 1) with t = tan(pi fc / fs); the default 2 Hz
    gives k near 0.000285 at 44.1 kHz. A stage passes its input unchanged once fc passes
    a quarter of the rate (k = 1). The coefficient is 0 (holding) until prepare or a setter. */
template <typename T>
class QoDynSmoother
{
public:
    void prepare (juce::dsp::ProcessSpec spec) noexcept;
    void reset() noexcept;

    void setBaseFreqHz (T hz) noexcept;
    /** Stored as four times the argument; the smoothing does not depend on it. */
    void setSens (T s) noexcept;
    void calcCoef() noexcept;

    void setState (T value, int channel) noexcept;
    /** Copies channel 0's first stage into both stages of channel 1. */
    void fixHistDif() noexcept;

    T processSample (T x, int channel) noexcept
    {
        const auto k = std::min (smoothCoef, T (1));
        auto& s1 = stage1[(size_t) channel];
        auto& s2 = stage2[(size_t) channel];
        s1 += (x - s1) * k;
        s2 += (s1 - s2) * k;
        return s2;
    }

    void process (juce::dsp::AudioBlock<T>& block) noexcept;
    /** Runs with the stages loaded from and written back to the caller's arrays. */
    void process (juce::dsp::AudioBlock<T>& block, std::array<T, 2>& state1, std::array<T, 2>& state2) noexcept;

    [[nodiscard]] T getSmoothCoef() const noexcept { return smoothCoef; }
    [[nodiscard]] T getSensitivity() const noexcept { return sensitivity; }
    [[nodiscard]] T getStage1 (int channel) const noexcept { return stage1[(size_t) channel]; }
    [[nodiscard]] T getStage2 (int channel) const noexcept { return stage2[(size_t) channel]; }

private:
    T sampleRate = 44100;
    T invSampleRate = T (1) / T (44100);
    T baseFreq = 2;
    T sensitivity = 1;
    T smoothCoef = 0;
    std::array<T, 2> stage1 {};
    std::array<T, 2> stage2 {};
};
} // namespace qo::qodsp
