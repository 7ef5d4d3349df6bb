#pragma once

#include "dsp/QoDynSmoother.h"
#include "dsp/fx/FxUnitHelpers.h"

/** Dual comb: per channel a feedback comb (line A) whose loop is saturated by tanh with
    gain 0.3 + 0.699 f^0.3, band-limited (120 Hz .. 13 kHz) and passed through an all-pass
    comb (line B) whose coefficient is the tone; out = z + 0.3 (x + z). The delays (1 ms up
    to 35 ms or 300 ms) glide through a two-pole smoother. Cross feedback swaps the channels'
    feeds and detunes the right delays by 1.1 and 0.9. */
class QoDualComb : public juce::dsp::ProcessorBase
{
public:
    QoDualComb();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Settings 0..1 and the long-range flags, taken at the next block through the glide. */
    void setDelayRaw (float a, bool longA, float b, bool longB) noexcept;
    /** The same, without a glide. */
    void forceToSetDelayTime (float a, bool longA, float b, bool longB) noexcept;
    /** Feedback clamped to [0, 1]. */
    void setFb (float f, bool cross) noexcept;
    void setTone (float t) noexcept;
    /** 24 g - 12 dB. */
    void setGain (float g) noexcept { gain.setGainDecibels (24.0f * g - 12.0f); }
    void setMix (float m) noexcept { dryWet.setWetMixProportion (qofx::proportion (m)); }

    /** Seconds for a setting in a range. */
    [[nodiscard]] static float delaySeconds (float setting, bool longRange) noexcept;
    [[nodiscard]] float getToneTarget() const noexcept { return toneSmoother.getTargetValue(); }
    [[nodiscard]] float getGainLinear() const noexcept { return gain.getGainLinear(); }

private:
    struct CombLine
    {
        void prepare (float rate);
        void clear() noexcept;
        /** All-pass-interpolated read `seconds` behind the write position, then a write. */
        float readThenWrite (int channel, float seconds, float input) noexcept;

        float lineRate = 1000.0f;
        int length = 1;
        juce::HeapBlock<char> storage;
        juce::dsp::AudioBlock<float> buffer;
        std::array<float*, 2> starts {}, ends {}, lasts {}, writePos {};
        std::array<float, 2> interpState {};
        std::array<float, 2> lastSeconds { -1.0f, -1.0f };
        std::array<float, 2> fraction {};
        std::array<int, 2> whole { 1, 1 };
    };

    void updateDelayTime (int numSamples) noexcept;

    float sampleRate = 44100.0f;
    std::array<float, 2> feedStates {};
    std::array<float, 2> allpassStates {};
    std::array<float, 2> delayRaw {};
    std::array<bool, 2> longRange {};
    bool crossFeedback = false;
    qofx::Smoother feedbackSmoother { 0.5f };
    qofx::Smoother toneSmoother { 0.5f };
    std::array<CombLine, 2> combLines;
    juce::dsp::FirstOrderTPTFilter<float> lowPass, highPass;
    juce::dsp::Gain<float> gain;
    juce::dsp::DryWetMixer<float> dryWet;
    qo::qodsp::QoDynSmoother<float> delaySmoother;
    juce::AudioBuffer<float> delayTimes;
    size_t numChannels = 2;
};
