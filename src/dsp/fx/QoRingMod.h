#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/fx/FxUnitHelpers.h"

/** Balanced diode ring modulator: y = 0.75 softLimit(16 (arm(x + a c) - arm(x - a c))) with
    c a 100 Hz carrier (sine, saw or square) and a = 2 * width its level. Each arm is a pair
    of diodes back to back, 0.0432 (u + |u|)^2 with u = |v| - 0.667, so it conducts either
    way above 0.667 and is even in v; the difference of the two arms is then odd in both x
    and c, which cancels the input and the carrier and leaves their sidebands (x times an
    odd function of c: 1 kHz on a 100 Hz sine gives 900 and 1100 Hz, nothing at 1 kHz).
    Silence stays silence. softLimit is tanh's Pade form x (x^2 + 27) / (9x^2 + 27). */
class QoRingMod : public juce::dsp::ProcessorBase
{
public:
    enum Wave { sine = 0, saw, square, numWaves };

    QoRingMod() = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Carrier level 0..1 (2 * width, 1 by default). */
    void setWidth (float width) noexcept { carrierLevel = 2.0f * juce::jlimit (0.0f, 1.0f, width); }
    void setWave (int wave) noexcept { waveIndex = juce::jlimit (0, (int) numWaves - 1, wave); }
    void setCarrierFrequency (float hz) noexcept { carrierHz = juce::jlimit (0.0f, 20000.0f, std::abs (hz)); }

    static float softLimit (float x) noexcept { return x * (x * x + 27.0f) / (9.0f * x * x + 27.0f); }
    /** One arm of the bridge: two diodes back to back, even in v. */
    static float diodePair (float v) noexcept
    {
        const auto u = std::abs (v) - 0.667f;
        return 0.04324766f * (u + std::abs (u)) * (u + std::abs (u));
    }
    /** The carrier for a phase 0..1 (the oscillator phase -pi..pi). */
    [[nodiscard]] static float carrier (int wave, float phase) noexcept;

private:
    QoSimdPhasor phasor;
    juce::AudioBuffer<float> carrierBuffer;
    size_t numChannels = 2;
    float carrierHz = 100.0f;
    float carrierLevel = 1.0f;
    int waveIndex = sine;
};
