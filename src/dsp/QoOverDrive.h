#pragma once

#include "dsp/QoFastMath.h"

#include <juce_dsp/juce_dsp.h>

/** Drive stage: y = softClip(x * preGain) * postGain, with softClip a rational tanh
    approximation v (v^2 + 27) / (9 v^2 + 27) limited to +-1 beyond |v| = 3.

    One drive control (0..1, internally 0..0.7) sets both gains so that low drive is
    nearly transparent (unity for small signals) and full drive clips hard. After
    prepare, a drive change glides over floor(0.0005 * fs) steps (22 at 44.1 kHz), one
    step per sub-block of up to 64 samples; unprepared, every change is immediate.
*/
class QoOverDrive : public juce::dsp::ProcessorBase
{
public:
    static constexpr int subBlockSize = 64;

    QoOverDrive();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** The curve with one run's gains, for a loop that drives sample by sample. */
    struct Gains
    {
        __m128 pre, post;

        [[nodiscard]] __m128 process (__m128 x) const noexcept { return _mm_mul_ps (QoFastMath::softClip (_mm_mul_ps (x, pre)), post); }
    };

    /** The gains for a run of up to subBlockSize samples: a gliding drive takes its step
        first, as process does for each of its sub-blocks. */
    [[nodiscard]] Gains nextRunGains() noexcept;

    /** Drive control 0..1. */
    void setDrive (float driveControl) noexcept;
    /** Takes one glide step and recomputes the gains. */
    void update() noexcept;

    [[nodiscard]] static float softClip (float v) noexcept
    {
        if (v < -3.0f)
            return -1.0f;
        if (v > 3.0f)
            return 1.0f;
        return softLimit (v);
    }

    [[nodiscard]] static float softLimit (float v) noexcept
    {
        const auto v2 = v * v;
        return v * (v2 + 27.0f) / (9.0f * v2 + 27.0f);
    }

    [[nodiscard]] float getPreGain() const noexcept { return preGain; }
    [[nodiscard]] float getPostGain() const noexcept { return postGain; }
    [[nodiscard]] bool isGliding() const noexcept { return stepsLeft > 0; }

private:
    void computeGains() noexcept;
    void processChannel (float* samples, int numSamples) const noexcept;

    float drive = 0.0f;
    float driveTarget = 0.0f;
    int stepsLeft = 0;
    float step = 0.0f;
    int glideLength = 0;
    float preGain = 0.0f;
    float postGain = 0.0f;
};
