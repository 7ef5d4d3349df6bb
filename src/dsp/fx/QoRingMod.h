#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/fx/FxUnitHelpers.h"

/** Diode ring modulator: y = 0.75 softLimit(16 (diode(x + a c) + diode(x - a c))) with c a
    100 Hz carrier (sine, saw or square) and a = 2 * width its level. The diode
    s 0.0432 (y + |y|)^2, y = |v| - 0.667, conducts above 0.667, so a silent input gives
    silence and the output follows x times the carrier once the carrier opens the diodes;
    softLimit is tanh's Pade form x (x^2 + 27) / (9x^2 + 27). */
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
    static float diode (float x) noexcept
    {
        const auto y = std::abs (x) - 0.667f;
        const auto s = x >= 0.0f ? 1.0f : -1.0f;
        return s * 0.04324766f * (y + std::abs (y)) * (y + std::abs (y));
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
