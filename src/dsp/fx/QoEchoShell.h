#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoDuckerEngine.h"
#include "dsp/fx/QoReverse.h"

/** What the modulated delays wrap around their lines: the dry/wet blend, optional reverse
    playback of the input, its input gain and the dry input ducking the echoes. */
class QoEchoShell
{
public:
    QoEchoShell();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setDuckOn (bool on) noexcept { duckOn = on; }
    void setReverseOn (bool on) noexcept { reverseOn = on; }
    /** Level of the signal entering the line, linear; 1 unless set. */
    void setInputGain (float gain) noexcept { inputGain.setGainLinear (gain); }
    void setWetProportion (float proportion) noexcept { dryWet.setWetMixProportion (proportion); }
    QoDucker_Engine& getDucker() noexcept { return ducker; }

    /** Keeps the dry input, feeds the ducker and reverses the block if asked. */
    void enter (juce::dsp::AudioBlock<float>& wet) noexcept;
    /** The input gain, just before the block enters the line. */
    void feed (juce::dsp::AudioBlock<float>& wet) noexcept;
    /** Ducks the echoes and blends the dry input back in. */
    void leave (juce::dsp::AudioBlock<float>& wet) noexcept;

private:
    juce::dsp::DryWetMixer<float> dryWet;
    juce::dsp::Gain<float> inputGain;
    QoDucker_Engine ducker;
    QoReverse reverse;
    bool duckOn = false;
    bool reverseOn = false;
    bool reverseActive = false;
};
