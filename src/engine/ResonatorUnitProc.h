#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoPluckResonator2.h"

/** One voice of the Resonator engine: a tuned string, then its pan and its level. The
    engine runs the strings together and applies each voice's factors as it sums them. */
class ResonatorUnitProc
{
public:
    ResonatorUnitProc();

    void prepare (const juce::dsp::ProcessSpec& spec);
    /** Silences the string; pan and level jump to their targets. */
    void reset();

    /** -1 (left) to 1 (right), limited to that range: the square-root law with its 3 dB
        boost, unity at the centre and sqrt 2 on the side turned to. Ramps over 50 ms. */
    void setPan (float pan) noexcept;
    /** Ramps over 50 ms. */
    void setGainLinear (float gain) noexcept;

    /** True while the pan or the level ramps. */
    [[nodiscard]] bool isRamping() const noexcept;
    /** The next sample's left pan, right pan and level, stepping their ramps; without
        stereo the pan is not applied and its ramps hold. */
    std::array<float, 3> nextFactors (bool stereo) noexcept;

    QoPluckResonator2 resonator;

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Ramp leftPan { 1.0f }, rightPan { 1.0f }, level { 1.0f };
    float panPosition = std::numeric_limits<float>::quiet_NaN(); // none set yet
    double sampleRate = 44100.0;
};
