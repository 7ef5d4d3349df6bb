#pragma once

#include "dsp/fx/FxUnitHelpers.h"

/** Mid/side width w in 0..2 (setting 0..1, 0.5 neutral): m = 0.5 for w < 1, else 1/(w + 1),
    s = w m; mid = (L + R) m, side = (R - L) s, L = mid - side, R = mid + side. So w = 0 sums
    to mono and w = 2 turns a left-only input into L, -L/3. The width glides one step per
    64 samples over 44 steps. A mono block passes unchanged. */
class QoStereoWidth : public juce::dsp::ProcessorBase
{
public:
    static constexpr int samplesPerStep = 64;

    QoStereoWidth() { widthSmoother.setCurrentAndTargetValue (1.0f); }

    void prepare (const juce::dsp::ProcessSpec&) override { reset(); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override { qofx::setSteps (widthSmoother, 0.001, sampleRate); }

    void setWidth (float x) noexcept { widthSmoother.setTargetValue (2.0f * juce::jlimit (0.0f, 1.0f, x)); }

private:
    // The ramp is counted in 64-sample steps, so its length does not follow the host rate.
    float sampleRate = 44100.0f;
    qofx::Smoother widthSmoother;
};
