#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoStereoPhasor.h"

/** The stereo sweep shared by the swept-delay units: a phase ramp per channel mapped
    through one of two wave tables and scaled by a smoothed depth. */
class QoSweepLfo
{
public:
    template <typename Fn>
    void setWave (size_t index, Fn&& f)
    {
        qofx::buildWave (waves[index], std::forward<Fn> (f));
    }

    /** rampSeconds is how long a rate change glides. */
    void prepare (const juce::dsp::ProcessSpec& spec, float rampSeconds);
    /** Phase back to 0; the depth ramps over 50 ms from here on. */
    void reset() noexcept;

    void setFrequency (float hz) noexcept { phasor.setFrequency (hz); }
    void setStereoOffset (float offset) noexcept { phasor.setStereoOffset (offset); }
    void setDepth (float target) noexcept { depthSmoother.setTargetValue (target); }

    /** The next n samples of the first `channels` rows, through wave `waveIndex`. */
    juce::dsp::AudioBlock<float> process (size_t waveIndex, size_t channels, int n) noexcept;

private:
    std::array<qofx::WaveTable, 2> waves;
    QoStereoPhasor phasor;
    qofx::Smoother depthSmoother;
    juce::AudioBuffer<float> buffer;
    double sampleRate = 44100.0;
};
