#include "engine/Filter_XoverEngine.h"

#include "data/FilterEngineData.h"
#include "engine/ModulatedParamReader.h"

namespace
{
constexpr float maxCrossoverOverRate = 0.45f;
constexpr double gateRampSeconds = 0.05;

/** Linear gain of a band level control k: (2k)^0.6 up to 0 dB at 0.5, then 10^(0.8 (2k - 1)),
    +16 dB at 1. */
float levelGainFor (float level) noexcept
{
    const auto k = juce::jlimit (0.0f, 1.0f, level);
    if (k > 0.5f)
        return std::pow (10.0f, 0.8f * (2.0f * k - 1.0f));

    // 12 log10 (2k) dB, silent at -100 dB and below.
    const auto decibels = 12.0f * std::log10 (2.0f * k);
    return decibels > -100.0f ? std::pow (2.0f * k, 0.6f) : 0.0f;
}
} // namespace

Filter_XoverEngine::Filter_XoverEngine (FilterEngineData& filter, ModDataHandler& mod,
                                        FxDataHandler& fx, GateCtrlSeqData& seq)
    : Filter_EngineBase (filter, mod, fx, seq)
{
    for (auto& gate : bandGates)
    {
        gate.setGainLinear (0.0f);
        gate.setRampDurationSeconds (gateRampSeconds);
    }
}

float Filter_XoverEngine::crossoverFor (float position) noexcept
{
    return 50.0f * std::pow (300.0f, juce::jlimit (0.0f, 1.0f, position));
}

float Filter_XoverEngine::heldBelowNyquist (float hz) const noexcept
{
    return juce::jmin (hz, maxCrossoverOverRate * processingRate);
}

void Filter_XoverEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);
    processingRate = (float) newSpec.sampleRate;

    const auto steps = (int) std::floor (0.0005 * newSpec.sampleRate);
    lowXoverRamp.reset (steps);
    highXoverRamp.reset (steps);

    const juce::dsp::ProcessSpec stereo { newSpec.sampleRate, newSpec.maximumBlockSize, 2 };
    for (auto* splitter : { &lowSplit, &highSplit })
        splitter->prepare (newSpec.sampleRate);
    for (auto& band : bands)
        band.prepare (stereo);
    for (auto& gate : bandGates)
        gate.prepare (stereo);

    bandBuffer.setSize (2 * numBands, (int) newSpec.maximumBlockSize);
    bandBuffer.clear();
    restart();
}

void Filter_XoverEngine::reset()
{
    lowXoverRamp.setCurrentAndTargetValue (lowXoverRamp.getTargetValue());
    highXoverRamp.setCurrentAndTargetValue (highXoverRamp.getTargetValue());
    for (auto* splitter : { &lowSplit, &highSplit })
        splitter->reset();
    for (auto& band : bands)
        band.reset();
    for (auto& gate : bandGates)
        gate.reset();
}

void Filter_XoverEngine::restart()
{
    for (auto& gate : bandGates)
        gate.setGainLinear (0.0f);
    for (auto& band : bands)
        band.restart();
    levelControls.fill (-1.0f); // the bands' levels rose from 0: set them again
    splitPositions.fill (-1.0f); // the rate may have changed
    reset();
}

void Filter_XoverEngine::updateGates() noexcept
{
    // A solo lets only the highest soloed band through; otherwise mutes close their band.
    int soloed = -1;
    for (int b = 0; b < numBands; ++b)
        if (filterData.xoverBand[(size_t) b].solo)
            soloed = b;

    for (int b = 0; b < numBands; ++b)
    {
        const auto& params = filterData.xoverBand[(size_t) b];
        const bool open = soloed >= 0 ? b == soloed : true;
        bandGates[(size_t) b].setGainLinear (open && ! params.mute ? 1.0f : 0.0f);
    }
}

void Filter_XoverEngine::updateParams (int numSamples) noexcept
{
    updateGates();

    lowXoverRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, filterData.xoverSplit1.load()));
    highXoverRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, filterData.xoverSplit2.load()));
    // A pow per crossover, only when its position moves.
    const std::array<float, 2> positions { lowXoverRamp.getNextValue(), highXoverRamp.getNextValue() };
    if (positions[0] != splitPositions[0])
        lowSplit.setCutoffFrequency (heldBelowNyquist (crossoverFor (positions[0])));
    if (positions[1] != splitPositions[1])
        highSplit.setCutoffFrequency (heldBelowNyquist (crossoverFor (positions[1])));
    splitPositions = positions;

    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    for (size_t b = 0; b < bands.size(); ++b)
    {
        const auto& params = filterData.xoverBand[b];
        auto& band = bands[b];
        const auto level = reader.read (params.level, 0.0f, 1.0f);
        if (level != levelControls[b])
        {
            levelControls[b] = level; // a pow and a log10 per band, only on a change
            band.levelGain.setGainLinear (levelGainFor (level));
        }
        band.overDrive.setDrive (reader.read (params.drive, 0.0f, 1.0f));
        band.haasDelay.setHaas (reader.read (params.haas, 0.0f, 1.0f));
        const auto pan = 2.0f * reader.read (params.pan, 0.0f, 1.0f) - 1.0f;
        if (pan != panPositions[b])
        {
            panPositions[b] = pan; // the panner's gains cost a pow or two, only on a change
            band.panner.setPan (pan);
        }
        band.bandMixer.setWetMixProportion (reader.read (params.mix, 0.0f, 1.0f));
    }
}

void Filter_XoverEngine::split (const juce::dsp::AudioBlock<float>& input) noexcept
{
    // Both channels go through the crossovers together, left in lane 0 and right in lane 1.
    // The high crossover takes the low crossover's high output in lanes 0 and 1 and its
    // low output in lanes 2 and 3: the low band passes the high crossover's all-pass (low
    // plus high output), so its phase matches the mid and high bands there, and both run
    // on the same coefficients in one pass.
    const auto numSamples = (int) input.getNumSamples();
    const bool stereo = input.getNumChannels() == 2;
    const auto* inLeft = input.getChannelPointer (0);
    const auto* inRight = input.getChannelPointer (stereo ? 1 : 0);
    auto* low = bandBuffer.getArrayOfWritePointers();
    auto* mid = low + 2;
    auto* high = low + 4;
    const auto laneOne = [] (__m128 v) { return _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)); };
    // The filters run as locals: a store to a band buffer may alias a member's vector
    // state (SSE types alias floats), which would reload and store it every sample.
    auto lowFilter = lowSplit;
    auto highFilter = highSplit;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto left = _mm_load_ss (inLeft + i);
        const auto x = stereo ? _mm_unpacklo_ps (left, _mm_load_ss (inRight + i)) : left;
        __m128 lowOut, highOut, midOut, highBand;
        lowFilter.process (x, lowOut, highOut);
        highFilter.process (_mm_movelh_ps (highOut, lowOut), midOut, highBand);
        // the all-pass sum, from lanes 2 and 3 down to 0 and 1
        const auto allpass = _mm_add_ps (highBand, midOut);
        lowOut = _mm_movehl_ps (allpass, allpass);

        _mm_store_ss (low[0] + i, lowOut);
        _mm_store_ss (mid[0] + i, midOut);
        _mm_store_ss (high[0] + i, highBand);
        if (stereo)
        {
            _mm_store_ss (low[1] + i, laneOne (lowOut));
            _mm_store_ss (mid[1] + i, laneOne (midOut));
            _mm_store_ss (high[1] + i, laneOne (highBand));
        }
    }
    lowSplit = lowFilter;
    highSplit = highFilter;
}

void Filter_XoverEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& output = context.getOutputBlock();
    const auto numSamples = juce::jmin (output.getNumSamples(), (size_t) bandBuffer.getNumSamples());
    const auto numChannels = juce::jmin (output.getNumChannels(), (size_t) 2);
    if (numSamples == 0 || numChannels == 0)
        return;

    auto block = output.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    updateParams ((int) numSamples);

    juce::dsp::AudioBlock<float> buffer (bandBuffer);
    buffer = buffer.getSubBlock (0, numSamples);
    split (block);

    std::array<size_t, numBands> heard {};
    size_t numHeard = 0;
    for (size_t b = 0; b < bands.size(); ++b)
    {
        auto pair = buffer.getSubsetChannelBlock (2 * b, numChannels);
        const juce::dsp::ProcessContextReplacing<float> bandContext (pair);
        bands[b].process (bandContext);

        auto& gate = bandGates[b];
        if (gate.isSmoothing())
            gate.process (bandContext);
        else if (gate.getGainLinear() == 0.0f)
            continue; // a closed band adds nothing
        heard[numHeard++] = b;
    }
    sumBands (block, heard, numHeard);
}

void Filter_XoverEngine::sumBands (juce::dsp::AudioBlock<float>& block, const std::array<size_t, numBands>& heard,
                                   size_t numHeard) noexcept
{
    const auto numSamples = block.getNumSamples();
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* out = block.getChannelPointer (ch);
        const auto band = [this, ch] (size_t b) { return bandBuffer.getReadPointer ((int) (2 * b + ch)); };
        if (numHeard == (size_t) numBands)
        {
            // The usual case in one pass, added in band order as below.
            const auto* low = band (heard[0]);
            const auto* mid = band (heard[1]);
            const auto* high = band (heard[2]);
            for (size_t i = 0; i < numSamples; ++i)
                out[i] = (low[i] + mid[i]) + high[i];
        }
        else if (numHeard == 0)
        {
            juce::FloatVectorOperations::clear (out, numSamples);
        }
        else
        {
            juce::FloatVectorOperations::copy (out, band (heard[0]), numSamples);
            for (size_t k = 1; k < numHeard; ++k)
                juce::FloatVectorOperations::add (out, band (heard[k]), numSamples);
        }
    }
}
