#pragma once

#include "engine/Filter_EngineBase.h"
#include "engine/ResonatorUnitProc.h"

#include <array>

/** Filter type 5, "Resonator": five tuned strings ringing at a chord of one base note and
    four intervals. The input may first pass a low-, high- or band-pass; every voice that
    is on resonates on it and is panned and levelled; the sum is scaled by 0.12 and given an
    output level. The strings that are on run together, and each voice's pan and level are
    applied as the sum is taken. Runs at the host rate and adds no latency. */
class Filter_ResonatorEngine : public Filter_EngineBase
{
public:
    static constexpr int numVoices = 5;

    Filter_ResonatorEngine (FilterEngineData& filterData, ModDataHandler& modData,
                            FxDataHandler& fxData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Strings silenced, input filter cleared, levels at their targets. */
    void reset() override;
    /** As just built and prepared: the output level fades in from silence and the input
        filter's cutoff glides in from 0 again. */
    void restart() override;

    /** Input-filter cutoff in Hz for a control 0..1: 50 Hz up to about 10 kHz. */
    [[nodiscard]] static float cutoffFor (float control) noexcept;
    [[nodiscard]] const ResonatorUnitProc& getVoice (int index) const noexcept { return voices[(size_t) index]; }
    [[nodiscard]] float getInputFilterCutoff() const noexcept { return preFilter.getCutoffFrequency(); }

private:
    void updateParams (int numSamples) noexcept;
    /** The strings that are on, each panned and levelled, summed and scaled in place of the input. */
    void runVoices (juce::dsp::AudioBlock<float> block) noexcept;

    float processingRate = 44100.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> cutoffSmoother { 0.0f };
    std::array<ResonatorUnitProc, numVoices> voices;
    juce::dsp::Gain<float> outGain;
    juce::dsp::StateVariableTPTFilter<float> preFilter;
    std::array<bool, numVoices> voiceOn {};
    bool filterOn = false;
    int maxBlockSize = 0;
};
