#pragma once

#include <juce_dsp/juce_dsp.h>
#include <array>

namespace qo::qodsp
{
/** Slew limiter for one or two channels: the output moves towards the input by a fixed
    fraction of the remaining distance per sample, one fraction while rising and another
    while falling. A time of t seconds gives a step of 1 / (t fs); times shorter than
    10 samples act as 10 samples (at 48 kHz, 0.01 s gives 1/480). */
template <typename T>
class QoSlide
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept { sampleRate = (T) spec.sampleRate; }
    void reset() noexcept { slideState = {}; }

    /** Rise time in seconds; call after prepare, it reads the sample rate. */
    void setSlideUp (T seconds) noexcept { upCoef = coefFor (seconds); }
    /** Fall time in seconds; call after prepare, it reads the sample rate. */
    void setSlideDown (T seconds) noexcept { downCoef = coefFor (seconds); }
    void setState (T value, int channel) noexcept { slideState[(size_t) channel] = value; }

    /** In place over the first numSamples samples of at most two channels. */
    void processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;

    [[nodiscard]] T getUpCoef() const noexcept { return upCoef; }
    [[nodiscard]] T getDownCoef() const noexcept { return downCoef; }
    [[nodiscard]] T getState (int channel) const noexcept { return slideState[(size_t) channel]; }

private:
    T coefFor (T seconds) const noexcept { return T (1) / std::max (seconds * sampleRate, T (10)); }

    T sampleRate = 1000;
    std::array<T, 2> slideState {};
    T upCoef = T (0.001);
    T downCoef = T (0.001);
};
} // namespace qo::qodsp
