#pragma once

#include <juce_dsp/juce_dsp.h>

/** One-pole envelope follower with attack and release in ms: env = x + (env - x) c, c the
    attack coefficient on a rise and the release one otherwise, each e^(-4605.17 / (fs ms)),
    the decay to 1 % (-40 dB) in that time. */
struct DuckerEnvFollower
{
    float sampleRate = 44100.0f;
    float envelope = 0.0f;
    float attackCoef = 0.0f;
    float releaseCoef = 0.0f;
    float attackMs = 10.0f;
    float releaseMs = 100.0f;

    void setSampleRate (float fs) noexcept
    {
        sampleRate = juce::jmax (fs, 1.0f);
        attackCoef = calcCoef (attackMs);
        releaseCoef = calcCoef (releaseMs);
    }
    void setAtkMs (float ms) noexcept { attackMs = ms; attackCoef = calcCoef (ms); }
    void setRelMs (float ms) noexcept { releaseMs = ms; releaseCoef = calcCoef (ms); }
    /** 1 .. about 200 ms. */
    void setAtkLin (float x) noexcept { setAtkMs (1.0f + 199.0f * curve (x)); }
    /** 10 .. about 2000 ms. */
    void setRelLin (float x) noexcept { setRelMs (10.0f + 1990.0f * curve (x)); }

    [[nodiscard]] float calcCoef (float ms) const noexcept
    {
        return std::exp (-4605.17f / (sampleRate * juce::jmax (ms, 1.0e-3f)));
    }

    float processSample (float x) noexcept
    {
        const auto c = x > envelope ? attackCoef : releaseCoef;
        envelope = x + (envelope - x) * c;
        if (std::abs ((double) envelope) <= 1.0e-8)
            envelope = 0.0f;
        return envelope;
    }

    void process (float* data, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
            data[i] = processSample (data[i]);
    }

    void reset() noexcept { envelope = 0.0f; }

private:
    /** (e^(x ln 20) - 1) / 19 by JUCE's rational exponential, in double. */
    static float curve (float x) noexcept
    {
        const auto e = juce::dsp::FastMathApproximations::exp ((double) x * 2.995732273553991);
        return (float) ((e - 1.0) / 19.0);
    }
};
