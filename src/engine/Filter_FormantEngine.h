#pragma once

#include <juce_graphics/juce_graphics.h>

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoVowelFilter2.h"
#include "dsp/SharedTable.h"
#include "engine/Filter_EngineBase.h"

#include <array>

class ModulatedParamReader;

/** Filter type 4, "Formant": four vowel filters in parallel, one at each corner of a
    square XY pad, blended by a point on the pad (filter 2 at (0, 0), 3 at (1, 0), 0 at
    (0, 1) and 1 at (1, 1)). The point can circle around its set position, once per block,
    driven by a tempo-synchronisable phasor. Resonance, glide and output gain act on all
    four filters. Runs at the host rate and adds no latency. */
class Filter_FormantEngine : public Filter_EngineBase
{
public:
    static constexpr int numVowelFilters = 4;

    Filter_FormantEngine (FilterEngineData& filterData, ModDataHandler& modData,
                          FxDataHandler& fxData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Blend weights and output gain jump to their targets; filters and rotation phase run on. */
    void reset() override;
    /** As just prepared: weights and output gain rising from 0, filters cleared, phase 0. */
    void restart() override;

    [[nodiscard]] float getWeightTarget (int filter) const noexcept { return mixGains[(size_t) filter].getTargetValue(); }
    [[nodiscard]] float getRotationPhase() const noexcept { return (float) rotPhasor.phase; }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    /** Rotation rate in Hz and the circle's radius from this block's controls. */
    struct Rotation { float rate, width; };

    void updateParams (int numSamples) noexcept;
    void syncRotationToHost() noexcept;
    void calcMixFactorFromXy (const ModulatedParamReader& reader, int numSamples) noexcept;
    [[nodiscard]] Rotation rotationFor (const ModulatedParamReader& reader) const noexcept;
    [[nodiscard]] juce::Point<float> processRotMotion (const ModulatedParamReader& reader, int numSamples) noexcept;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    std::array<Ramp, numVowelFilters> mixGains;
    std::array<QoVowelFilter2, numVowelFilters> vowelFilters;
    juce::dsp::Gain<float> outGain;
    // Vowel filter i works in channels 2i and 2i + 1.
    juce::AudioBuffer<float> filterBuffer;
    juce::AudioBuffer<float> phaseBuffer;
    QoSimdPhasor rotPhasor;
};
