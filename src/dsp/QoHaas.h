#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoLinearDelay.h"

#include <array>

/** Stereo widening by the precedence effect: delays the left channel for settings below
    the centre and the right channel above it, by up to 40 ms at the ends. Each channel's
    delay glides to a new setting through a 0.13 Hz one-pole (time constant about 1.2 s) so
    that moving the control bends the pitch only slightly; within 0.1 samples of its target
    the delay snaps to it and the glide filter steps once per block.

    The delay line reads with linear interpolation; at rest it is filled and read by block
    copies, and nothing is read back at zero delay. */
class QoHaas : public juce::dsp::ProcessorBase
{
public:
    QoHaas();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Restarts the glide from zero delay; the delay line keeps its contents. */
    void reset() override;

    /** 0 delays the left channel by 40 ms, 0.5 neither, 1 the right channel by 40 ms. */
    void setHaas (float x) noexcept;

    [[nodiscard]] float getTargetDelaySamples (int channel) const noexcept { return targetDelay[(size_t) channel]; }

private:
    static constexpr double glideHz = 0.13;

    void updateGlideGain() noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    // The glide is a TPT one-pole low-pass, v = G (x - s), y = v + s, s = y + v with
    // G = g / (1 + g), g = tan (pi fc / fs), run on a constant target x. Solved for that:
    // y = x + (1 - G) e and the next e = (1 - 2 G) e, with e = s - x, so a step is one
    // multiply instead of a chain of four operations.
    double outputOfError = 1.0, errorDecay = 1.0;
    QoLinearDelay delayLine;
    std::array<float, 2> targetDelay {};
    // The glide filters' states s, in double precision: in float the glide's steps fall
    // below the rounding of a delay of thousands of samples, and it stalls short of its
    // target (7 samples at 48 kHz, 115 at 192 kHz) without ever snapping.
    std::array<double, 2> glides {};
};
