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

    /** One of the two cross-fed halves. */
    struct Half
    {
        ModulatedAPF_For_Reverb modulatedAllpass;
        QoNoFbMtapDelay delay; // tap 0 the end, 1..3 the output taps
        APF_For_Reverb allpass;
        QoModMtapDelay modulatedDelay; // tap 0 the end (into the other half), 1..2 output taps
    };

    /** The tank runs in passes of at most this many samples, each stage over the whole pass
        before the next (the all-passes keep their own recirculation exact in their block
        forms). That holds while a pass is shorter than the line ends it reads before writing
        (the shortest sweeps down to 3068 samples) and than the distance of every output tap
        from its line's end (828 samples at the least). */
    static constexpr int passLength = 256;
    using PassBuffer = std::array<float, (size_t) passLength>;
    struct HalfBuffers
    {
        PassBuffer loopEnd, signal, delayed;
        std::array<PassBuffer, 3> delayTaps;
        std::array<PassBuffer, 2> modulatedTaps;
    };

    void applyDamping() noexcept;
    void processPass (const std::array<float*, 2>& io, const std::array<const float*, 2>& lfo, int n, float decayGain) noexcept;

    double sampleRate = 44100.0;
    std::array<Half, 2> halves; // left, right
    std::array<HalfBuffers, 2> buffers;
    QoOnePoleTpt<float> dampingFilter;
    float dampingCutoff = 6500.0f;
    std::array<float, 2> feedback {}; // into the left half, into the right half
    juce::dsp::LookupTableTransform<float> modShapeTable;
    QoSimdPhasor lfoLeft, lfoRight;
    juce::HeapBlock<char> lfoStorage;
    juce::dsp::AudioBlock<float> lfoBuffer;
    Ramp decay { 0.5f }, damping { 0.5f }, modRate { 0.5f }, modDepth { 0.1f };
};
