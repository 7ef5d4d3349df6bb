#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** One step of the TPT one-pole on state s: v = G (x - s), lp = v + s, s = lp + v; returns
    lp. T is float, or __m128 for several channels in one register (GCC's vector arithmetic,
    the same operations in every lane). */
template <typename T>
T tptLowPassStep (T G, T& s, T x) noexcept
{
    const auto v = G * (x - s);
    const auto y = v + s;
    s = y + v;
    return y;
}

/** First-order TPT low-pass or high-pass for up to two channels, inline on the audio path:
    v = G (x - s), lp = v + s, s = lp + v, hp = x - lp, with G = g / (1 + g) and
    g = tan(pi fc / fs) (g = 0.00327 for 50 Hz at 48 kHz). The arithmetic of
    juce::dsp::FirstOrderTPTFilter, so results match it bit for bit. */
template <typename T>
struct QoOnePoleTpt
{
    void setCutoffFrequency (T hz, double sampleRate) noexcept
    {
        const auto g = static_cast<T> (std::tan (juce::MathConstants<double>::pi * (double) hz / sampleRate));
        G = g / (1 + g);
    }

    void reset() noexcept { states = {}; }

    T lowPass (int channel, T x) noexcept { return tptLowPassStep (G, states[(size_t) channel], x); }

    T highPass (int channel, T x) noexcept { return x - lowPass (channel, x); }

    /** True when the low-pass of a constant x returns its state unchanged, and keeps it:
        a glide that has come to rest (on x, or within rounding of it, where the step
        no longer changes the state). */
    [[nodiscard]] bool isAtRest (int channel, T x) const noexcept
    {
        const auto s = states[(size_t) channel];
        const auto v = G * (x - s);
        const auto y = v + s;
        return y == s && y + v == s;
    }

    std::array<T, 2> states {};
    T G = 0;
};
