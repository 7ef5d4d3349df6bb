/*
 * Blends four vowel filters by weights taken from a point on an XY pad. For each block, process
 * first aligns the rotation phase to the host position when synced. updateParams then sets each
 * filter's vowel, resonance and smoothing and the output gain, and turns the pad point, moved by
 * the rotation offset, into target weights for the mix ramps. The point is written back to
 * formantXy with a changed flag for the display. The input is copied into one channel pair per
 * filter, each pair is filtered and added into the block at its weight, and the sum is scaled by
 * sumGain and then by the output gain. prepare must run first, since it sizes the buffers that
 * process limits its length to.
 */
#include "engine/Filter_FormantEngine.h"

#include "data/FilterEngineData.h"
#include "data/GateCtrlSeqData.h"
#include "dsp/QoGainStep.h"
#include "engine/ModulatedParamReader.h"
#include "engine/TempoRate.h"

namespace
{
// Maps a pad coordinate 0..1 to 0..254, so the centre 0.5 lands on 127.
constexpr float padScale = 254.0f;
constexpr float weightScale = 0.000015503800f; // about 1 / 255^2
constexpr float sumGain = 1.8f;
constexpr float lowerLimit = 0.0000001f;
constexpr float upperLimit = 0.9999999f;
// Ceiling in Hz for the free-running rotation rate.
constexpr float maxFreeRotationRate = 10.0f;
// Full modulation of a synced rotation moves it by two cycles per beat.
constexpr float syncModSpanPerBpm = 0.033333335f;
// Five vowels, 0..4; an index below 0 wraps around by this count.
constexpr int numWrappedVowels = 5;

/** Weights of the four vowel filters for a point (x, y) on the pad, x and y in (0, 1):
    about (1 - x) y, x y, (1 - x)(1 - y) and x (1 - y). */
std::array<float, Filter_FormantEngine::numVowelFilters> weightsAt (float x, float y) noexcept
{
    const auto px = padScale * x;
    const auto py = padScale * y;
    // The exact centre gives four equal weights.
    if (px == 127.0f && py == 127.0f)
        return { 0.25f, 0.25f, 0.25f, 0.25f };

    // 255 rather than 254 lifts the corner weights slightly above 1 before the limit.
    const auto w1 = juce::jlimit (0.0f, 1.0f, px * weightScale * py);
    // Example: x = 0.25, y = 0.75 gives px 63.5 and py 190.5, so w1 ≈ 0.1875, w2 ≈ 0.1915, w3 ≈
    // 0.0635, and w0 takes the rest, ≈ 0.5575.
    const auto w2 = juce::jlimit (0.0f, 1.0f, (255.0f - px) * weightScale * (255.0f - py));
    const auto w3 = juce::jlimit (0.0f, 1.0f, px * weightScale * (255.0f - py));
    const auto sum = w1 + w2 + w3;
    // w0 takes whatever weight is left. Near the corner (1, 1), w1 ≈ 1.0002 is limited to 1, and
    // the sum exceeds 1, so w0 is 0.
    const auto w0 = sum <= 1.0f ? juce::jmin (1.0f - sum, 1.0f) : 0.0f;
    return { w0, w1, w2, w3 };
}

/** Vowel 0..4 for a vowel control plus four times its modulation; below 0 wraps from 4. */
int vowelIndexFor (float vowel) noexcept
{
    // Examples: -1.5 gives -1 and wraps to 4; 5.7 gives 5 and is limited to 4; -6 gives -1 and is
    // limited to 0.
    auto index = (int) vowel; // towards zero, so -0.5 stays on vowel 0
    if (index < 0)
        index += numWrappedVowels;
    return juce::jlimit (0, numWrappedVowels - 1, index);
}
} // namespace

Filter_FormantEngine::Filter_FormantEngine (FilterEngineData& filter, ModDataHandler& mod,
                                            FxDataHandler& fx, GateCtrlSeqData& seq)
    : Filter_EngineBase (filter, mod, fx, seq)
{
    // A freshly built engine starts silent; restart sets this again and clears the gain's ramp.
    outGain.setGainLinear (0.0f);
}

void Filter_FormantEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);

    const auto maxBlock = (int) newSpec.maximumBlockSize;
    // Two channels per vowel filter, 8 in all; process never runs more samples than these buffers
    // hold.
    filterBuffer.setSize (2 * numVowelFilters, maxBlock);
    filterBuffer.clear();
    phaseBuffer.setSize (1, maxBlock);
    phaseBuffer.clear();

    for (auto& gain : mixGains)
        gain.reset ((int) std::floor (0.005 * newSpec.sampleRate));

    // The filters are always prepared for stereo; process feeds them one or two channels.
    const juce::dsp::ProcessSpec stereo { newSpec.sampleRate, newSpec.maximumBlockSize, 2 };
    for (auto& filter : vowelFilters)
    {
        filter.prepare (stereo);
        filter.setSmooth (0.1f);
    }
    rotPhasor.prepare (newSpec);
    outGain.prepare (newSpec);
    outGain.setRampDurationSeconds (0.05);
    // restart runs last, so weights and gain rise from 0 with the new settings.
    restart();
}

void Filter_FormantEngine::reset()
{
    for (auto& gain : mixGains)
        gain.setCurrentAndTargetValue (gain.getTargetValue());
    outGain.reset();
}

void Filter_FormantEngine::restart()
{
    for (auto& gain : mixGains)
        gain.setCurrentAndTargetValue (0.0f);
    outGain.setGainLinear (0.0f);
    outGain.reset();
    for (auto& filter : vowelFilters)
        filter.reset();
    rotPhasor.reset();
}

void Filter_FormantEngine::syncRotationToHost() noexcept
{
    // Phase alignment only applies when the rotation is synced, its rate is unmodulated and the
    // host is playing; otherwise the phasor runs freely.
    if (! (filterData.formantRotSync && ! filterData.formantRotFreeRate.modOn && seqData.isPlaying))
        return;

    // Increment and tempo of the last block the rotation ran; double keeps the phase exact
    // far into a song, and the signed position runs a count-in forwards into it.
    const auto cycles = (double) rotPhasor.stepVector[0] * (double) rotPhasor.getSamplesPerBeat() * seqData.ppqPos.load();
    rotPhasor.phase = cycles - std::floor (cycles);
}

Filter_FormantEngine::Rotation Filter_FormantEngine::rotationFor (const ModulatedParamReader& reader) const noexcept
{
    const auto& data = filterData;
    // The free-rate slot's modulation drives both modes: the synced offset and the free control.
    const auto modulation = reader.modulation (data.formantRotFreeRate);
    Rotation rotation {};

    if (data.formantRotSync)
    {
        const auto bpm = (float) seqData.bpm;
        rotation.rate = TempoRate::syncedHz ((int) data.formantRotSyncRate.value.load(), data.formantRotClockType, bpm,
                                             TempoRate::tempoOf (bpm) * syncModSpanPerBpm * modulation);
    }
    else
    {
        // Free rate: the control plus 0.8 of its modulation, mapped through the slow-rate table
        // and held between minFreeHz and 10 Hz.
        const auto control = juce::jlimit (lowerLimit, upperLimit, data.formantRotFreeRate.value + 0.8f * modulation);
        rotation.rate = juce::jlimit (TempoRate::minFreeHz, maxFreeRotationRate,
                                      sharedTable->processSample (SharedTable::slowFreeRate, control));
    }

    const auto widthControl = reader.read (data.formantRotWidth);
    // The radius tops out just under 0.5, enough to carry the point from the centre to the pad's
    // edge. Example: unmodulated control 0.6 gives 0.3.
    rotation.width = data.formantRotWidth.modOn ? juce::jlimit (lowerLimit, 0.4999999f, 0.5f * widthControl)
                                                : 0.5f * juce::jlimit (0.0f, 1.0f, widthControl);
    return rotation;
}

juce::Point<float> Filter_FormantEngine::processRotMotion (const ModulatedParamReader& reader, int numSamples) noexcept
{
    rotPhasor.setBpm (seqData.bpm);
    const auto rotation = rotationFor (reader);
    // Only the magnitude of the rate is used; formantRotDir alone sets the direction.
    rotPhasor.setFrequency (std::abs (rotation.rate));

    juce::dsp::AudioBlock<float> phases (phaseBuffer);
    // The phasor renders a whole block of phases, which advances it by numSamples, but only the
    // first sample places the point.
    rotPhasor.process (phases, numSamples);

    // The point steps once per block, to the phase at the block's start.
    auto phi = phaseBuffer.getSample (0, 0);
    if (filterData.formantRotDir > 0)
        phi = 1.0f - phi;
    const auto angle = juce::MathConstants<float>::twoPi * phi;
    // Example: phase 0.25 and width 0.3 give angle π/2 and offset (0, 0.3).
    return { std::cos (angle) * rotation.width, std::sin (angle) * rotation.width };
}

void Filter_FormantEngine::calcMixFactorFromXy (const ModulatedParamReader& reader, int numSamples) noexcept
{
    auto& data = filterData;
    // With rotation off the offset is zero and the phasor is not advanced.
    const auto offset = data.formantRotOn ? processRotMotion (reader, numSamples) : juce::Point<float>();
    // Example: formantX 0.4 plus offset 0.3 gives x = 0.7; the limits keep x and y strictly inside
    // 0..1.
    const auto x = juce::jlimit (lowerLimit, upperLimit, reader.read (data.formantX) + offset.x);
    const auto y = juce::jlimit (lowerLimit, upperLimit, reader.read (data.formantY) + offset.y);

    // The point is written only when it moves, so the changed flag reflects a real change.
    if (x != data.formantXy[0].load() || y != data.formantXy[1].load())
    {
        data.formantXy[0] = x;
        data.formantXy[1] = y;
        data.formantXyChanged = true;
    }

    const auto weights = weightsAt (x, y);
    for (size_t i = 0; i < weights.size(); ++i)
        mixGains[i].setTargetValue (weights[i]);
}

void Filter_FormantEngine::updateParams (int numSamples) noexcept
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    auto& data = filterData;

    for (size_t j = 0; j < vowelFilters.size(); ++j)
    {
        const auto& voice = data.formantVowel[j];
        // Out-of-range groups are limited to 0..2.
        const auto group = juce::jlimit (0, 2, (int) voice.voice);
        const std::array<int, 3> morphVowels { voice.morphVowels[0], voice.morphVowels[1], voice.morphVowels[2] };
        if (voice.morphOn)
        {
            const auto position = reader.read (voice.morphPos, 0.0f, 1.0f);
            // When morphing, the vowel index is passed unchanged and the morph position is read
            // within 0..1.
            vowelFilters[j].setVowel ((int) voice.vowel.value.load(), group, true, morphVowels, position);
        }
        else
        {
            // Full modulation spans four vowels; for example, vowel 1 with modulation 0.5 reaches
            // 3.
            const auto vowel = voice.vowel.value + 4.0f * reader.modulation (voice.vowel);
            vowelFilters[j].setVowel (vowelIndexFor (vowel), group, false, morphVowels, 0.0f);
        }
    }

    // The control maps linearly to -12..+12 dB; for example, 0.75 gives +6 dB, about a factor of
    // 2.
    outGain.setGainLinear (juce::Decibels::decibelsToGain (24.0f * reader.read (data.formantGain, 0.000001f, 0.999999f) - 12.0f));

    const auto resonance = reader.read (data.formantReso, lowerLimit, upperLimit);
    const auto smooth = reader.read (data.formantSmooth, lowerLimit, upperLimit);
    for (auto& filter : vowelFilters)
    {
        filter.setSmooth (smooth);
        filter.setReso (resonance);
    }

    calcMixFactorFromXy (reader, numSamples);
}

void Filter_FormantEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& output = context.getOutputBlock();
    // Samples are limited to the buffer length set in prepare, and at most two channels are
    // processed; further channels are left as they are.
    const auto numSamples = juce::jmin (output.getNumSamples(), (size_t) filterBuffer.getNumSamples());
    const auto numChannels = juce::jmin (output.getNumChannels(), (size_t) 2);
    if (numSamples == 0 || numChannels == 0)
        return;

    auto block = output.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    syncRotationToHost();
    updateParams ((int) numSamples);

    juce::dsp::AudioBlock<float> filters (filterBuffer);
    filters = filters.getSubBlock (0, numSamples);
    // Each filter gets its own copy of the input, since the filters process in place.
    for (size_t i = 0; i < vowelFilters.size(); ++i)
        filters.getSubsetChannelBlock (2 * i, numChannels).copyFrom (block);

    // The block is cleared here and becomes the weighted sum.
    block.clear();
    for (size_t i = 0; i < vowelFilters.size(); ++i)
    {
        auto pair = filters.getSubsetChannelBlock (2 * i, numChannels);
        vowelFilters[i].process (juce::dsp::ProcessContextReplacing<float> (pair));
        // Multiplying by the ramp advances it per sample while the weighted pair is added in.
        block.add (pair.multiplyBy (mixGains[i]));
    }

    block.multiplyBy (sumGain);
    processGainStep (outGain, juce::dsp::ProcessContextReplacing<float> (block));
}
