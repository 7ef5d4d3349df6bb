#pragma once

#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoModulatedEcho.h"

/** Multi-tap delay: per channel four lines read at d, (1 + s) d, (1 + 2s) d and (1 + 3s) d
    (d the modulated delay of the modulated delay unit, s the smoothed spread), summed,
    filtered and fed back into the longest tap only. Reverse playback, ducking by the dry
    input and the dry/wet mix work as in the modulated delay. Each line holds 5.6 s. */
class QoMTapDelay : public QoModulatedEcho
{
public:
    static constexpr int numTaps = 4;
    static constexpr double lineSeconds = 5.6;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Times taken at the next update; the spread glides over 0.2 s at once. */
    void setDelayTime (float leftMs, float rightMs, float spread, bool pingPong) noexcept;

private:
    void prepareLines (const juce::dsp::ProcessSpec& spec) override;
    void resetLines() override;

    std::array<QoFracDelay, numTaps> tapLines;
    std::array<qofx::Smoother, 2> spreadSmoothers;
};
