#pragma once

#include "dsp/fx/FxUnitHelpers.h"

/** A first-order high-pass into a first-order low-pass per channel, the band the swept-delay
    units let into (or around) their lines. Cutoffs stay below Nyquist. */
class QoBandLimit
{
public:
    QoBandLimit();

    void prepare (const juce::dsp::ProcessSpec& spec, float highPassHz, float lowPassHz);
    void reset() noexcept;

    void setHighPassHz (float hz) { highPass.setCutoffFrequency (qofx::belowNyquist (hz, sampleRate)); }
    void setLowPassHz (float hz) { lowPass.setCutoffFrequency (qofx::belowNyquist (hz, sampleRate)); }
    [[nodiscard]] float getHighPassHz() const noexcept { return highPass.getCutoffFrequency(); }
    [[nodiscard]] float getLowPassHz() const noexcept { return lowPass.getCutoffFrequency(); }

    float processSample (int channel, float x) noexcept { return lowPass.processSample (channel, highPass.processSample (channel, x)); }

private:
    juce::dsp::FirstOrderTPTFilter<float> highPass, lowPass;
    double sampleRate = 44100.0;
};
