#pragma once

#include "dsp/fx/QoStereoPhasor.h"

/** The stereo phasor's ramp on one channel, without offsets: channel 0 of a block only. */
class QoSmoothPhasor
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept { ramp.prepare (spec); }
    void reset() noexcept { ramp.reset(); }
    void setBpm (float bpm) noexcept { ramp.setBpm (bpm); }
    void setSyncedState (float value) noexcept { ramp.setSyncedState (value); }
    void setFrequency (float hz) noexcept { ramp.setFrequency (hz); }
    /** Writes numSamples phases into channel 0; other channels are left alone. */
    bool process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
    {
        if (block.getNumChannels() == 0)
            return true;
        auto first = block.getSingleChannelBlock (0);
        return ramp.process (first, numSamples);
    }

    [[nodiscard]] float getPhase() const noexcept { return ramp.getPhase(); }

private:
    QoStereoPhasor ramp;
};
