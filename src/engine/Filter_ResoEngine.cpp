/*
 * Sweeps three stereo band-pass filters through a frequency range whose ends are set by
 * bp3RangeLow and bp3RangeHigh. Each band's position 0..1 is its base plus a shared offset, an LFO
 * channel chosen by mode, and an envelope follower; positions glide and map exponentially into the
 * range. process runs in a fixed order. updateBandRange recomputes the range on a flag, and
 * updateModParams sets the LFO rate, depth targets and envelope controls. renderModulation then
 * fills modScratch with the LFO and envelope channels, and updateParams sets the remaining
 * targets. processLoop applies drive before or after the bands and updates coefficients on a
 * sample grid. Finally handOverDisplayValues writes the block's last positions for the display.
 * The band outputs are summed with the middle band at 0.707, and the outer bands are panned by
 * spread on stereo input.
 */
#include "engine/Filter_ResoEngine.h"

#include "data/FilterEngineData.h"
#include "data/GateCtrlSeqData.h"
#include "engine/CutoffGlide.h"
#include "engine/ModulatedParamReader.h"
#include "engine/TempoRate.h"

#include <algorithm>

namespace
{
// Range ends in Hz before the rate limits below.
constexpr float rangeBottomHz = 50.0f;
constexpr float rangeTopHz = 20000.0f;
// The band-pass's own limit: at low host rates the range's 8 kHz floor reaches Nyquist.
constexpr float maxBandOverRate = 0.49f;
constexpr float minQ = 0.707f;
// Q runs from 0.707 up to 0.707 + 11.293 = 12.
constexpr float qSpan = 11.293f;
constexpr float middleBandGain = 0.707f;
constexpr float centredSpreadGain = 0.707f;
// Full synced-rate modulation moves the rate by two cycles per beat.
constexpr float syncModSpanPerBpm = 0.13333334f;
constexpr int modEngineLastSample = 35;

// Smoothstep keeps 0, 0.5 and 1 in place and flattens both ends.
float smoothstep (float x) noexcept { return (3.0f - 2.0f * x) * x * x; }

/** Q of the bands for a resonance control 0..1: 0.707 up to 12. */
float qFor (float resonance) noexcept
{
    // Example: resonance 0.5 gives 0.707 + 11.293 × 0.5 ≈ 6.35.
    return minQ + qSpan * smoothstep (juce::jlimit (0.0f, 1.0f, resonance));
}

/** Highest centre the band range may reach: half the rate, at least 8 kHz. */
float nyquistFloor (float rate) noexcept { return juce::jmax (0.5f * rate, 8000.0f); }

float unmodulatedQ (const FilterEngineData& data) noexcept
{
    return qFor (juce::jlimit (1.0e-6f, 0.9999999f, data.bp3Reso.value.load()));
}
} // namespace

Filter_ResoEngine::Filter_ResoEngine (FilterEngineData& filter, ModDataHandler& mod,
                                      FxDataHandler& fx, GateCtrlSeqData& seq)
    : Filter_EngineBase (filter, mod, fx, seq)
{
    for (auto& band : bands)
        band.reset();
    reset();
}

float Filter_ResoEngine::rangeFrequency (float control) const noexcept
{
    // Example: at 48 kHz the top is min(24000, 20000) = 20 kHz, and control 0.5 gives 50 × √400 =
    // 1000 Hz. At 11025 Hz the top falls to the 8 kHz floor.
    const auto top = juce::jmin (nyquistFloor (processingRate), rangeTopHz);
    return rangeBottomHz * std::pow (top / rangeBottomHz, juce::jlimit (0.0f, 1.0f, control));
}

float Filter_ResoEngine::bandFrequency (float position) const noexcept
{
    // The centre is exponential between lowHz and the range top, so position 0.5 gives their
    // geometric mean.
    return lowHz * std::exp (juce::jlimit (0.0f, 1.0f, position) * lnRatio);
}

void Filter_ResoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);
    processingRate = (float) newSpec.sampleRate;

    // Two channels per band whatever the bus: the engine works on the stereo pair.
    const juce::dsp::ProcessSpec stereo { newSpec.sampleRate, newSpec.maximumBlockSize, 2 };
    for (auto& band : bands)
        band.prepare (stereo);
    lfo.prepare (newSpec);
    envelope.prepare (newSpec);

    const auto maxBlock = (int) newSpec.maximumBlockSize;
    modScratch.setSize (numModChannels, maxBlock);
    modScratch.clear();
    bandBuffer.setSize (2 * numBands, maxBlock);
    bandBuffer.clear();

    const auto fs = newSpec.sampleRate;
    // The offset and Q smoothers get the shorter time; drive, envelope amount, LFO depths and
    // spreads get the longer one.
    for (auto* s : { &bandOffsetSmoother, &qSmoother })
        s->reset (fs, 0.0001);
    for (auto* s : { &driveSmoother, &envAmountSmoother })
        s->reset (fs, 0.0005);
    for (auto& s : lfoDepthSmoothers)
        s.reset (fs, 0.0005);
    for (auto& s : spreadSmoothers)
        s.reset (fs, 0.0005);

    // Forces updateBandRange to rebuild lowHz and lnRatio for the new rate on the next block.
    filterData.bp3RangeChanged = true;
    restart();
}

void Filter_ResoEngine::jumpToUnmodulatedControls() noexcept
{
    // Jumping to the unmodulated values avoids a glide from stale values after a reset.
    qSmoother.setCurrentAndTargetValue (unmodulatedQ (filterData));
    driveSmoother.setCurrentAndTargetValue (juce::jlimit (0.0f, 1.0f, filterData.bp3Drive.value.load()));
    // Maps 0..1 to -1..1; for example, 0.75 gives 0.5.
    envAmountSmoother.setCurrentAndTargetValue (
        2.0f * juce::jlimit (1.0e-6f, 0.999999f, filterData.bp3EnvAmount.value.load()) - 1.0f);
}

void Filter_ResoEngine::reset()
{
    for (auto& band : bands)
        band.reset();
    // The band glide starts from the bottom of the range.
    bandPos.fill (0.0f);
    bandOffsetSmoother.setCurrentAndTargetValue (0.0f);
    jumpToUnmodulatedControls();
    for (auto& s : spreadSmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    lfo.reset();
    grid.restart();
}

void Filter_ResoEngine::restart()
{
    for (auto& s : lfoDepthSmoothers)
        s.setCurrentAndTargetValue (0.0f);
    for (auto& s : spreadSmoothers)
        s.setCurrentAndTargetValue (0.0f);
    envelope.reset();
    drive.reset();
    drive.setDrive (0.0f);
    modScratch.clear();
    filterData.bp3RangeChanged = true;
    // The rate may have changed: compute the coefficients that depend on it again.
    envelopeControls.fill (-1.0f);
    // The envelope controls are read within 0..1, so -1 never matches and forces every envelope
    // setting to be recomputed.
    smoothControl = -1.0f;
    // Called last, so reset's jumps apply on top of restart's cleared state.
    reset();
}

void Filter_ResoEngine::updateBandRange() noexcept
{
    // exchange clears the flag in the same step that reads it, so a change made after the read is
    // kept for the next block.
    if (! filterData.bp3RangeChanged.exchange (false))
        return;

    // Example: at 11025 Hz, 0.49 × rate ≈ 5402 Hz is below the 8 kHz floor and becomes the top; at
    // 48 kHz the high control's own frequency decides, up to 20 kHz.
    const auto hi = juce::jmin (nyquistFloor (processingRate), rangeFrequency (filterData.bp3RangeHigh),
                                maxBandOverRate * processingRate);
    // The low end is capped at the top; with lo equal to hi, lnRatio is 0 and every band sits at
    // one frequency.
    const auto lo = juce::jmin (rangeFrequency (filterData.bp3RangeLow), hi);
    lowHz = lo;
    lnRatio = std::log (hi / lo);
    filterData.bp3TableChanged = true;
}

float Filter_ResoEngine::lfoRate (const ModulatedParamReader& reader, const ModulatedParamReader& rateReader) const noexcept
{
    const auto& data = filterData;
    if (data.bp3LfoSync)
    {
        const auto bpm = (float) seqData.bpm;
        // The synced offset comes from the second reader's rate modulation, scaled by tempo and
        // syncModSpanPerBpm.
        const auto offset = rateReader.rateModulation (data.bp3LfoFreeRate) * TempoRate::tempoOf (bpm) * syncModSpanPerBpm;
        return TempoRate::syncedHz ((int) data.bp3LfoSyncRate.value.load(), data.bp3LfoClockType, bpm, offset);
    }

    // Free rate: the control plus 0.8 of its modulation, through the LFO rate table, held within
    // minFreeHz..maxHz.
    const auto control = data.bp3LfoFreeRate.value + 0.8f * reader.modulation (data.bp3LfoFreeRate);
    const auto hz = sharedTable->processSample (SharedTable::lfoFreeRate, juce::jlimit (1.0e-7f, 0.9999999f, control));
    return juce::jlimit (TempoRate::minFreeHz, TempoRate::maxHz, hz);
}

void Filter_ResoEngine::updateModParams (int numSamples) noexcept
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    const ModulatedParamReader rateReader (*scurve, modSigBlock, numSamples, modEngineLastSample);
    auto& data = filterData;

    lfo.setBpm (seqData.bpm);
    lfo.setWaveform (data.bp3LfoShape);
    lfo.setRate (data.bp3LfoSync, lfoRate (reader, rateReader));

    // Amount 0.5 is no depth; below it the LFO is inverted.
    const auto amount = reader.read (data.bp3LfoAmount, 1.0e-6f, 0.99f);
    const auto depth = 0.9f * scurve->calcModDep (2.0f * amount - 1.0f);
    for (auto& s : lfoDepthSmoothers)
        s.setTargetValue (depth);

    // Each an exponential: only on a change.
    const std::array<float, 3> controls { reader.read (data.bp3EnvAttack, 0.0f, 1.0f), reader.read (data.bp3EnvRelease, 0.0f, 1.0f),
                                          reader.read (data.bp3EnvInGain, 1.0e-7f, 0.9999999f) };
    if (controls[0] != envelopeControls[0])
        envelope.setAtkTime (sharedTable->processSample (SharedTable::attackTime, controls[0]));
    if (controls[1] != envelopeControls[1])
        envelope.setRelTime (sharedTable->processSample (SharedTable::releaseTime, controls[1]));
    // Input gain from -24 to +24 dB; control 0.5 gives 0 dB.
    if (controls[2] != envelopeControls[2])
        envelope.setGainDB (48.0f * controls[2] - 24.0f);
    // Stored so that the next block recomputes only the controls that changed.
    envelopeControls = controls;
    envAmountSmoother.setTargetValue (2.0f * reader.read (data.bp3EnvAmount, 1.0e-6f, 0.999999f) - 1.0f);
}

void Filter_ResoEngine::renderModulation (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const auto n = (size_t) numSamples;
    juce::dsp::AudioBlock<float> scratch (modScratch);
    scratch = scratch.getSubBlock (0, n);
    auto channel = [&scratch] (int c) { return scratch.getSingleChannelBlock ((size_t) c); };

    // Host sync only when synced, with the rate unmodulated and the host playing.
    if (filterData.bp3LfoSync && ! filterData.bp3LfoFreeRate.modOn && seqData.isPlaying)
        lfo.syncToHost (seqData.ppqPos);

    auto lfos = scratch.getSubsetChannelBlock (lfo1, 2);
    // Only when all three depths have settled at 0 can the LFO rendering be skipped.
    const bool lfoSilent = std::all_of (lfoDepthSmoothers.begin(), lfoDepthSmoothers.end(), [] (const Smoother& s)
                                        { return ! s.isSmoothing() && s.getTargetValue() == 0.0f; });
    if (lfoSilent)
    {
        // At no depth every LFO channel is 0 whatever its shape: the phases only move on.
        lfo.advanceBlk (lfos);
        scratch.getSubsetChannelBlock (lfo1, 3).clear();
    }
    else
    {
        lfo.processBlk (lfos);

        auto inverted = channel (lfo1Inverted);
        if (filterData.bp3LfoBipolar)
        {
            // Bipolar shifts both rendered channels down by 0.5, and the inverted channel becomes
            // the negative of the shifted LFO 1.
            lfos.add (-0.5f);
            inverted.replaceWithNegativeOf (channel (lfo1));
        }
        else
        {
            // Unipolar inversion is 1 minus LFO 1; for example, 0.3 gives 0.7.
            inverted.replaceWithNegativeOf (channel (lfo1)).add (1.0f);
        }

        // Each channel is scaled by its own depth ramp, which advances per sample.
        channel (lfo1).multiplyBy (lfoDepthSmoothers[0]);
        inverted.multiplyBy (lfoDepthSmoothers[1]);
        channel (lfo2).multiplyBy (lfoDepthSmoothers[2]);
    }

    auto envelopeOut = channel (env);
    // The envelope follows up to two input channels into its channel, which is then scaled by the
    // amount ramp.
    envelope.processBlock (block, envelopeOut, (int) juce::jmin (block.getNumChannels(), (size_t) 2), numSamples);
    envelopeOut.multiplyBy (envAmountSmoother);
}

void Filter_ResoEngine::updateParams (int numSamples) noexcept
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    auto& data = filterData;

    // The band-1 slots move all three bands; the band-1 value is band 1's own base.
    bandOffsetSmoother.setTargetValue (reader.modulation (data.bp3Freq1));

    // Kept for the display handover as well as for Q.
    resoDisplay = reader.read (data.bp3Reso, 1.0e-6f, 0.9999999f);
    qSmoother.setTargetValue (qFor (resoDisplay));
    driveSmoother.setTargetValue (reader.read (data.bp3Drive, 0.0f, 1.0f));

    const auto spread = reader.read (data.bp3Spread, 0.0f, 1.0f);
    if (spread > 0.0f)
    {
        // Both gains come from the squareRoot table at 0.5 ± 0.5 × spread; for example, spread 0.5
        // reads it at 0.75 and 0.25. Band 1 left and band 3 right get the first value, band 1
        // right and band 3 left the second.
        const auto toSide = sharedTable->processSample (SharedTable::squareRoot, 0.5f + 0.5f * spread);
        const auto awaySide = sharedTable->processSample (SharedTable::squareRoot, 0.5f - 0.5f * spread);
        const std::array<float, 4> gains { toSide, awaySide, awaySide, toSide };
        for (size_t i = 0; i < gains.size(); ++i)
            spreadSmoothers[i].setTargetValue (gains[i]);
    }
    else
    {
        // At spread 0 all four gains are 0.707, so bands 1 and 3 sit centred.
        for (auto& s : spreadSmoothers)
            s.setTargetValue (centredSpreadGain);
    }

    if (const auto smooth = reader.read (data.bp3Smooth); smooth != smoothControl)
    {
        smoothControl = smooth; // a pow, only on a change
        smoothingCoef = CutoffGlide::coefficient (smooth, processingRate);
    }

    lfoMode = data.bp3Mode;
    drivePosition = data.bp3DrivePos;
    // Band 1's base is its slot value; bands 2 and 3 have plain values.
    basePos = { data.bp3Freq1.value.load(), data.bp3Freq2.load(), data.bp3Freq3.load() };
}

const float* Filter_ResoEngine::lfoChannelOfBand (int band) const noexcept
{
    // Mode 0: LFO 1 on every band; 1: LFO 2 on band 2; 2: LFO 1 inverted on band 2, LFO 2 on band 3.
    static constexpr int routing[3][numBands] { { lfo1, lfo1, lfo1 }, { lfo1, lfo2, lfo1 }, { lfo1, lfo1Inverted, lfo2 } };
    // Modes outside 0..2 are limited to that range.
    return modScratch.getReadPointer (routing[juce::jlimit (0, 2, lfoMode)][band]);
}

void Filter_ResoEngine::updateBandCoefficients (size_t firstSample) noexcept
{
    // One step per call, and calls come once per grid run, so Q and offset ramp once per
    // coefficient update rather than per sample.
    const auto q = qSmoother.getNextValue();
    const auto offset = bandOffsetSmoother.getNextValue();
    const auto envelopeAtStart = modScratch.getSample (env, (int) firstSample);
    for (int k = 0; k < numBands; ++k)
    {
        // Example: base 0.4, LFO 0.1, offset 0 and envelope 0.2 give a target of 0.7.
        const auto target = juce::jlimit (0.0f, 1.0f, lfoChannelOfBand (k)[firstSample] + basePos[(size_t) k] + (offset + envelopeAtStart));
        auto& position = bandPos[(size_t) k];
        // One-pole glide; with coefficient 0.5, position 0.2 heading to 0.7 becomes 0.45.
        position += (target - position) * smoothingCoef;
        bands[(size_t) k].setCutoffReso (bandFrequency (juce::jlimit (0.00001f, 1.0f, position)), q);
    }
}

void Filter_ResoEngine::processBandRun (juce::dsp::AudioBlock<float> run) noexcept
{
    for (size_t k = 0; k < (size_t) numBands; ++k)
    {
        auto pair = run.getSubsetChannelBlock (2 * k, 2);
        // Band k processes channel pair 2k, 2k + 1 in place.
        bands[k].process (juce::dsp::ProcessContextReplacing<float> (pair));
    }
}

void Filter_ResoEngine::processStereoBands (const juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& bandBlock) noexcept
{
    // Each band reads the input straight from the block: no copy per band. Bands 1 and 2
    // share a register, band 3 runs alone.
    size_t position = 0;
    grid.forEachRun (bandBlock,
                     [&] { updateBandCoefficients (position); },
                     [&] (juce::dsp::AudioBlock<float> run)
                     {
                         const auto length = run.getNumSamples();
                         // position grows by each run's length, so the input pointers line up with
                         // the run.
                         const auto* left = io.getChannelPointer (0) + position;
                         const auto* right = io.getChannelPointer (1) + position;
                         float* const first[] { run.getChannelPointer (0), run.getChannelPointer (1) };
                         float* const second[] { run.getChannelPointer (2), run.getChannelPointer (3) };
                         // Bands 1 and 2 write channels 0–1 and 2–3, and band 3 writes 4–5.
                         QoBandpass2::processStereoPair (bands[0], bands[1], left, right, first, second, length);
                         bands[2].processStereo (left, right, run.getChannelPointer (4), run.getChannelPointer (5), length);
                         position += length;
                     });
}

void Filter_ResoEngine::processMonoBands (const juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& bandBlock) noexcept
{
    // The band filters are stereo: their right channels run on silence.
    bandBlock.clear();
    for (size_t k = 0; k < (size_t) numBands; ++k)
        bandBlock.getSingleChannelBlock (2 * k).copyFrom (io);

    size_t position = 0;
    grid.forEachRun (bandBlock,
                     [&] { updateBandCoefficients (position); },
                     [&] (juce::dsp::AudioBlock<float> run)
                     {
                         processBandRun (run);
                         position += run.getNumSamples();
                     });
}

void Filter_ResoEngine::sumBands (juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& bandBlock) noexcept
{
    const auto channels = io.getNumChannels();
    const bool spreadMoving = std::any_of (spreadSmoothers.begin(), spreadSmoothers.end(),
                                           [] (const Smoother& s) { return s.isSmoothing(); });
    // With stereo input and the spreads settled, the target gains are constant over the block.
    if (channels == 2 && ! spreadMoving)
    {
        // One pass, in the order of the multiplies and adds below, so the sum is theirs.
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const auto outerGain = spreadSmoothers[ch].getTargetValue();
            const auto innerGain = spreadSmoothers[2 + ch].getTargetValue();
            const auto* outer = bandBlock.getChannelPointer (ch);
            const auto* middle = bandBlock.getChannelPointer (2 + ch);
            const auto* inner = bandBlock.getChannelPointer (4 + ch);
            auto* out = io.getChannelPointer (ch);
            for (size_t i = 0; i < io.getNumSamples(); ++i)
                out[i] = (middle[i] * middleBandGain + outer[i] * outerGain) + inner[i] * innerGain;
        }
        return;
    }

    if (channels == 2)
    {
        for (size_t i = 0; i < spreadSmoothers.size(); ++i)
        {
            // Spread gains 0 and 1 go to channels 0 and 1, gains 2 and 3 to channels 4 and 5.
            const auto channel = i < 2 ? i : 2 + i; // band 1 left, right; band 3 left, right
            bandBlock.getSingleChannelBlock (channel).multiplyBy (spreadSmoothers[i]);
        }
    }

    // The middle band at 0.707 plus both outer bands. In mono only the left channels 2, 0 and 4
    // are summed, with no spread gain applied.
    io.copyFrom (bandBlock.getSubsetChannelBlock (2, channels)).multiplyBy (middleBandGain);
    io.add (bandBlock.getSubsetChannelBlock (0, channels));
    io.add (bandBlock.getSubsetChannelBlock (4, channels));
}

void Filter_ResoEngine::processLoop (juce::dsp::AudioBlock<float>& block, int numChannels, int numSamples) noexcept
{
    const auto n = (size_t) numSamples;
    auto io = block.getSubsetChannelBlock (0, (size_t) numChannels);

    // Drive takes one smoother step per block.
    drive.setDrive (driveSmoother.getNextValue());
    // Position 0 drives before the bands, 1 after; any other value applies no drive.
    if (drivePosition == 0)
        drive.process (juce::dsp::ProcessContextReplacing<float> (io));

    // Coefficients change on a 64-sample grid counted across blocks, so the glide does
    // not depend on the host's block size.
    juce::dsp::AudioBlock<float> bandBlock (bandBuffer);
    bandBlock = bandBlock.getSubBlock (0, n);
    if (numChannels == 2)
        processStereoBands (io, bandBlock);
    else
        processMonoBands (io, bandBlock);

    sumBands (io, bandBlock);

    if (drivePosition == 1)
        drive.process (juce::dsp::ProcessContextReplacing<float> (io));
}

void Filter_ResoEngine::handOverDisplayValues (int numSamples) noexcept
{
    const auto last = numSamples - 1;
    const auto offset = bandOffsetSmoother.getCurrentValue();
    const auto envelopeAtEnd = modScratch.getSample (env, last);
    filterData.bp3DispValues[0] = resoDisplay;
    for (int k = 0; k < numBands; ++k)
    {
        const auto shown = basePos[(size_t) k] + lfoChannelOfBand (k)[last] + offset + envelopeAtEnd;
        // Band k goes to slot numBands − k, so band 1 lands in slot 3 and band 3 in slot 1; slot 0
        // holds the resonance.
        filterData.bp3DispValues[(size_t) (numBands - k)] = juce::jlimit (0.0f, 1.0f, shown);
    }
    filterData.bp3DispChanged = true;
}

void Filter_ResoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    // Samples are limited to the scratch length, channels to two.
    const auto numSamples = (int) juce::jmin (block.getNumSamples(), (size_t) modScratch.getNumSamples());
    const auto numChannels = (int) juce::jmin (block.getNumChannels(), (size_t) 2);
    if (numSamples < 1 || numChannels < 1)
        return;

    auto io = block.getSubBlock (0, (size_t) numSamples);
    // The order matters: the range must be current before positions map to frequencies, and the
    // modulation settings come before renderModulation fills modScratch, which the band and
    // display steps then read.
    updateBandRange();
    updateModParams (numSamples);
    renderModulation (io, numSamples);
    updateParams (numSamples);
    processLoop (io, numChannels, numSamples);
    handOverDisplayValues (numSamples);
}
