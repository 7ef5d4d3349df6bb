#pragma once

#include "dsp/QoLinkwitzRiley.h"
#include "engine/Filter_EngineBase.h"
#include "engine/XoverBandProc.h"

#include <array>

/** Filter type 3, "Xover": Linkwitz-Riley crossovers split the signal into low, mid and
    high bands (the low band passes the high crossover's all-pass so the three sum flat);
    each band runs its own drive, Haas delay, pan, level and dry/wet chain, is gated by
    mute and solo, and the bands are summed. Runs at the host rate; reports no latency,
    although a band's Haas delay may delay one channel by up to 40 ms. */
class Filter_XoverEngine : public Filter_EngineBase
{
public:
    static constexpr int numBands = 3;

    Filter_XoverEngine (FilterEngineData& filterData, ModDataHandler& modData,
                        FxDataHandler& fxData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Crossovers at their targets, splitters and band chains cleared, gates at their targets. */
    void reset() override;
    /** As reset, with gates and band levels rising from 0, so the engine fades in. */
    void restart() override;

    /** Crossover frequency in Hz of a position 0..1: 50 Hz times 300^x. */
    [[nodiscard]] static float crossoverFor (float position) noexcept;
    [[nodiscard]] float getLowCrossover() const noexcept { return lowSplit.getCutoffFrequency(); }
    [[nodiscard]] float getHighCrossover() const noexcept { return highSplit.getCutoffFrequency(); }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void updateParams (int numSamples) noexcept;
    void updateGates() noexcept;
    /** Splits the input (one or two channels) into the band buffer. */
    void split (const juce::dsp::AudioBlock<float>& input) noexcept;
    /** The open bands (indices, in order) summed into the block. */
    void sumBands (juce::dsp::AudioBlock<float>& block, const std::array<size_t, numBands>& heard, size_t numHeard) noexcept;
    [[nodiscard]] float heldBelowNyquist (float hz) const noexcept;

    float processingRate = 44100.0f;
    // The high split also runs the low band's all-pass, in lanes 2 and 3.
    QoLinkwitzRiley lowSplit, highSplit;
    Ramp lowXoverRamp, highXoverRamp;
    // Both crossover positions as last applied, -1 before the first block.
    std::array<float, 2> splitPositions { -1.0f, -1.0f };
    std::array<juce::dsp::Gain<float>, numBands> bandGates;
    std::array<XoverBandProc, numBands> bands;
    // Each band's level control as last applied, -1 before the first block.
    std::array<float, numBands> levelControls { -1.0f, -1.0f, -1.0f };
    // Each band's pan position as last set, outside -1..1 before the first block.
    std::array<float, numBands> panPositions { -2.0f, -2.0f, -2.0f };
    // Band b in channels 2b and 2b + 1.
    juce::AudioBuffer<float> bandBuffer;
};
