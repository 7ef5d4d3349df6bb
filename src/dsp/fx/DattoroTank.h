#pragma once

#include "dsp/QoOnePoleTpt.h"
#include "dsp/QoSimdPhasor.h"
#include "dsp/fx/APF_For_Reverb.h"
#include "dsp/fx/ModulatedAPF_For_Reverb.h"
#include "dsp/fx/QoModMtapDelay.h"
#include "dsp/fx/QoNoFbMtapDelay.h"
#include <juce_dsp/juce_dsp.h>

#include <array>

/** Recirculating tank of the plate reverb: two cross-fed halves, each a modulated all-pass
    (683 / 929 samples, 0.7), a multi-tap delay (4451 / 4217), a damping low-pass with the
    decay gain, an all-pass (1801 / 2657, 0.51) and a modulated multi-tap delay (3719 /
    3163) whose end, times the decay, feeds the other half. The stereo output sums seven
    taps per side (x 0.6). Fixed lengths at every rate; two-channel blocks only.
    Decay 0.11..0.9995 and damping cutoff 2 kHz..min(14 kHz, 0.45 fs). */
class DattoroTank : public juce::dsp::ProcessorBase
{
public:
    DattoroTank();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** Channels 0 and 1 hold the diffuser's output on entry and the reverb on return. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears every ring, the low-pass and the feedback; ramps and LFOs run on. */
    void reset() override;

    /** 0..1 (limited): decay gain x^0.4 0.8895 + 0.11. */
    void setDecay (float x) noexcept;
    /** 0..1 (limited): 0 darkest (2 kHz), 1 brightest. */
    void setDamp (float x) noexcept;
    /** Rate in Hz (0..20) and depth 0..1, both limited: a deeper sweep would read past the
        shortest modulated tap. */
    void setModRateDep (float rate, float depth) noexcept;
    /** One step of the damping ramp, applied to the low-pass. */
    void updateParams() noexcept;

    [[nodiscard]] std::array<int, 4> getAllpassLengths() const noexcept;
    [[nodiscard]] std::array<int, 4> getDelayRingSizes() const noexcept;
    [[nodiscard]] float getDecay() const noexcept { return decay.getCurrentValue(); }
    [[nodiscard]] float getDampingCutoff() const noexcept { return dampingCutoff; }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    void applyDamping() noexcept;

    double sampleRate = 44100.0;
    APF_For_Reverb apfLeft, apfRight;
    ModulatedAPF_For_Reverb modApfLeft, modApfRight;
    QoNoFbMtapDelay delayLeft1, delayRight1;
    QoModMtapDelay delayLeft2, delayRight2;
    QoOnePoleTpt<float> dampingFilter;
    float dampingCutoff = 6500.0f;
    std::array<float, 2> feedback {}; // into the right half, into the left half
    juce::dsp::LookupTableTransform<float> modShapeTable;
    QoSimdPhasor lfoLeft, lfoRight;
    juce::HeapBlock<char> lfoStorage;
    juce::dsp::AudioBlock<float> lfoBuffer;
    Ramp decay { 0.5f }, damping { 0.5f }, modRate { 0.5f }, modDepth { 0.1f };
};
