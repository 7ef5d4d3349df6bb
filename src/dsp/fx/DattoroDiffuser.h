#pragma once

#include "dsp/QoOnePoleTpt.h"
#include "dsp/fx/APF_For_Reverb.h"
#include "dsp/fx/QoFracDelay.h"
#include <juce_dsp/juce_dsp.h>

/** Input stage of the plate reverb: stereo sum (x 0.707), a ramped pre-delay (0..0.5 s), a
    12 kHz one-pole low-pass and four all-passes in series (139 and 107 samples at 0.75,
    379 and 277 at 0.625). Lengths are fixed sample counts at every rate. The output is
    mono, copied to both channels of a stereo block. */
class DattoroDiffuser : public juce::dsp::ProcessorBase
{
public:
    DattoroDiffuser();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the all-passes, the low-pass and the pre-delay line. */
    void reset() override;

    /** 0..1 (limited); glides over 30 ms once prepared. */
    void setPreDelay (float x) noexcept;
    /** Whole samples a setting gives at the current rate. */
    [[nodiscard]] int calcAndGetPreDelaySamp (float x) const noexcept { return (int) preDelayFor (x); }
    [[nodiscard]] float getPreDelaySamples() const noexcept { return preDelaySamples.getCurrentValue(); }
    [[nodiscard]] std::array<int, 4> getAllpassLengths() const noexcept;

private:
    void makeUnitParts();
    [[nodiscard]] float preDelayFor (float x) const noexcept;

    APF_For_Reverb apf277, apf379, apf107, apf139;
    QoOnePoleTpt<float> bandwidthFilter;
    QoFracDelay preDelayLine;
    float sampleRate = 44100.0f;
    float preDelayParam = 0.01f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> preDelaySamples { 0.0f };
};
