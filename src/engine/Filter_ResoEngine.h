#pragma once

#include "dsp/QoBandpass2.h"
#include "dsp/QoOverDrive.h"
#include "dsp/SharedTable.h"
#include "engine/Bp3LfoModule.h"
#include "engine/Filter_EngineBase.h"
#include "engine/SubBlockGrid.h"
#include "engine/mod/EnvFollower.h"

#include <array>

class ModulatedParamReader;

/** Filter type 1, "3BP": three resonant band-passes in parallel on copies of the input,
    summed, with a drive stage before the bands or after the sum. Each band's position
    (0..1 across a user range of frequencies, lo (hi / lo)^p) is its base position plus
    the band LFO, the envelope follower and the band-1 control's modulation, smoothed by
    a one-pole per 64-sample sub-block. Bands 1 and 3 can be spread across the stereo
    field. Runs at the host rate and adds no latency. */
class Filter_ResoEngine : public Filter_EngineBase
{
public:
    static constexpr int numBands = 3;

    Filter_ResoEngine (FilterEngineData& filterData, ModDataHandler& modData,
                       FxDataHandler& fxData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Transport start: band filters cleared, bands back at position 0 (they glide up to
        their targets), LFO phases at 0, Q, drive and envelope amount at their set values. */
    void reset() override;
    void restart() override;

    /** Centre frequency in Hz of a band at position 0..1 in the present range. */
    [[nodiscard]] float bandFrequency (float position) const noexcept;
    [[nodiscard]] float getSmoothedPosition (int band) const noexcept { return bandPos[(size_t) band]; }
    [[nodiscard]] const Bp3LfoModule& getLfo() const noexcept { return lfo; }

private:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void updateBandRange() noexcept;
    void updateModParams (int numSamples) noexcept;
    [[nodiscard]] float lfoRate (const ModulatedParamReader& reader, const ModulatedParamReader& rateReader) const noexcept;
    void renderModulation (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;
    void updateParams (int numSamples) noexcept;
    void processLoop (juce::dsp::AudioBlock<float>& block, int numChannels, int numSamples) noexcept;
    void updateBandCoefficients (size_t firstSample) noexcept;
    void processBandRun (juce::dsp::AudioBlock<float> run) noexcept;
    void processStereoBands (const juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& bandBlock) noexcept;
    void processMonoBands (const juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& bandBlock) noexcept;
    /** Band 2 at -3 dB plus bands 1 and 3 through their spread gains, into io. */
    void sumBands (juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& bandBlock) noexcept;
    void handOverDisplayValues (int numSamples) noexcept;
    void jumpToUnmodulatedControls() noexcept;
    [[nodiscard]] const float* lfoChannelOfBand (int band) const noexcept;
    [[nodiscard]] float rangeFrequency (float control) const noexcept;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    float processingRate = 44100.0f;
    float smoothingCoef = 1.0f;
    // Controls as last turned into coefficients, -1 before the first block: the glide
    // smoothing, and the envelope's attack, release and input gain.
    float smoothControl = -1.0f;
    std::array<float, 3> envelopeControls { -1.0f, -1.0f, -1.0f };
    float resoDisplay = 0.0f;

    std::array<QoBandpass2, numBands> bands;
    std::array<float, numBands> bandPos {};
    std::array<float, numBands> basePos {};
    QoOverDrive drive;
    Bp3LfoModule lfo;
    EnvFollower envelope;
    SubBlockGrid grid { subBlockLength };
    int lfoMode = 0;
    int drivePosition = 0;

    Smoother bandOffsetSmoother, qSmoother, driveSmoother, envAmountSmoother;
    std::array<Smoother, 3> lfoDepthSmoothers;
    std::array<Smoother, 4> spreadSmoothers;

    // Band frequency = lowHz * exp (position * lnRatio), computed per band and sub-block.
    float lowHz = 100.0f;
    float lnRatio = 4.6051702f;

    enum ModChannel { lfo1, lfo2, lfo1Inverted, env, numModChannels };
    juce::AudioBuffer<float> modScratch;
    // Band k (0..2) in channels 2k and 2k + 1.
    juce::AudioBuffer<float> bandBuffer;
};
