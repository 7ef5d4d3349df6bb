#pragma once

#include "dsp/QoOnePoleTpt.h"
#include "dsp/fx/FxUnitHelpers.h"

#include <emmintrin.h>

/** A first-order high-pass into a first-order low-pass per channel, the band the swept-delay
    units let into (or around) their lines. Cutoffs stay below Nyquist. The one-poles are
    juce::dsp::FirstOrderTPTFilter's arithmetic inline (QoOnePoleTpt), where JUCE's
    per-sample call is not; a stereo loop runs both channels in one register. */
class QoBandLimit
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec, float highPassHz, float lowPassHz);
    void reset() noexcept;

    void setHighPassHz (float hz) noexcept;
    void setLowPassHz (float hz) noexcept;
    [[nodiscard]] float getHighPassHz() const noexcept { return highPassHz; }
    [[nodiscard]] float getLowPassHz() const noexcept { return lowPassHz; }

    float processSample (int channel, float x) noexcept { return lowPass.lowPass (channel, highPass.highPass (channel, x)); }

    /** Both channels' filters in registers, lane 0 left and lane 1 right, with the
        arithmetic of processSample. Take one with beginRun(), hand it back with finishRun(). */
    class StereoRun
    {
    public:
        __m128 processSample (__m128 x) noexcept
        {
            const auto high = x - tptLowPassStep (highG, highState, x);
            return tptLowPassStep (lowG, lowState, high);
        }

    private:
        friend class QoBandLimit;
        __m128 highG, lowG, highState, lowState;
    };

    [[nodiscard]] StereoRun beginRun() const noexcept;
    void finishRun (const StereoRun& run) noexcept;

private:
    QoOnePoleTpt<float> highPass, lowPass;
    float highPassHz = 1000.0f, lowPassHz = 1000.0f;
    double sampleRate = 44100.0;
};
