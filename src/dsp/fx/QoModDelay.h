#pragma once

#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoModulatedEcho.h"

/** Modulated stereo delay: per channel a line read at max(6.5 + t + 6.5 m, 1) ms (t the
    smoothed delay time, m the depth-scaled LFO), limited to the maximum delay, with
    tanh-saturated feedback subtracted from the input through a high- and low-pass, an
    optional ping-pong routing (stereo blocks), reverse playback of the input, ducking of
    the wet signal by the dry input, and a dry/wet mix. At 48 kHz the default 320 ms reads
    15672 samples back with the LFO at 0. */
class QoModDelay : public QoModulatedEcho
{
public:
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** The longest delay in samples; allocates, so call it off the audio thread. */
    void setMaxDelayTimeSamp (int samples);
    /** Taken at the next update, then glided over 0.9 s. */
    void setDelayTime (float leftMs, float rightMs, bool newPingPong) noexcept { storeDelayTimes (leftMs, rightMs, newPingPong); }

private:
    void prepareLines (const juce::dsp::ProcessSpec& spec) override;
    void resetLines() override { delayLine.reset(); }
    void processStraight (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, size_t channels, int n) noexcept;
    void processPingPong (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, int n) noexcept;

    float maxDelaySamples = 44100.0f;
    QoFracDelay delayLine;
    bool prepared = false;
};
