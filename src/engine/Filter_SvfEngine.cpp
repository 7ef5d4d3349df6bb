#include "engine/Filter_SvfEngine.h"

#include "data/FilterEngineData.h"
#include "engine/CutoffGlide.h"
#include "engine/FilterDisplayCoefs.h"
#include "engine/ModulatedParamReader.h"

namespace
{
constexpr double lnOf20 = 2.9957323;

float shapedResonance (float x)
{
    return juce::jlimit (0.0f, 0.99998f, 3.0f * std::pow (x, 1.27f) - 2.0f * std::pow (x, 1.98f));
}
} // namespace

void Filter_SvfEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);
    filter.prepare (newSpec);

    const auto fs = newSpec.sampleRate;
    const auto topHz = juce::jmin (juce::jmax (fs / 2.0, 8000.0), 22000.0);
    const auto lnTop = std::log (topHz);
    cutoffTable.initialise ([lnTop] (float x) { return static_cast<float> (std::exp ((lnTop - lnOf20) * x + lnOf20)); },
                            0.0f, 1.0f, 256);
    resonanceTable.initialise (shapedResonance, 0.0f, 1.0f, 128);
    processingRate = static_cast<float> (fs < 192000.0 ? 2.0 * fs : fs);

    // Integer latency: the reported delay is the delay the output really has, and the
    // dry path of the unit's mixer can be aligned to it exactly.
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        newSpec.numChannels, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, true);
    oversampler->initProcessing (newSpec.maximumBlockSize);
    latencySamples = static_cast<int> (std::lround (oversampler->getLatencyInSamples()));

    restart();
}

void Filter_SvfEngine::reset()
{
    const auto fs = spec.sampleRate;
    morphRamp.reset (static_cast<int> (std::floor (0.0005 * fs)));
    resonanceRamp.reset (static_cast<int> (std::floor (0.0001 * fs)));
    driveRamp.reset (static_cast<int> (std::floor (0.0005 * fs)));
    offsetRamp.reset (static_cast<int> (std::floor (0.0015625 * fs)));
}

void Filter_SvfEngine::restart()
{
    filter.reset();
    drive.reset();
    drive.setDrive (0.0f);
    if (oversampler != nullptr)
        oversampler->reset();
    grid.restart();

    cutoffTarget = 1.0f;
    smoothedCutoff = 0.0f;
    lastCutoff = 0.0f;
    morphRamp.setCurrentAndTargetValue (0.0f);
    resonanceRamp.setCurrentAndTargetValue (0.0f);
    driveRamp.setCurrentAndTargetValue (0.0f);
    offsetRamp.setCurrentAndTargetValue (0.5f);
    reset();

    present = published = {};
    displayUpdatePending = true;
}

void Filter_SvfEngine::updateParams (int numSamples)
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    auto& data = filterData;

    cutoffTarget = reader.read (data.svfCutoff, 0.0f, 1.0f);
    const auto resonance = reader.read (data.svfReso, 0.0f, 1.0f);
    resonanceRamp.setTargetValue (resonanceTable (resonance));
    morphRamp.setTargetValue (reader.read (data.svfMorph, 0.0f, 1.0f));
    driveRamp.setTargetValue (reader.read (data.svfDrive, 0.0f, 1.0f));
    offsetRamp.setTargetValue (reader.read (data.svfOffset, 0.0f, 1.0f));
    smoothingCoef = CutoffGlide::coefficient (reader.read (data.svfSmooth), processingRate);

    drivePosition = data.svfDrivePos;
    offsetOctaves = juce::jlimit (0, 2, static_cast<int> (data.svfOffsetRange)) + 1;

    present.morph = morphRamp.getCurrentValue();
    present.resonance = resonance;
}

void Filter_SvfEngine::updateCoefficients()
{
    smoothedCutoff += (cutoffTarget - smoothedCutoff) * smoothingCoef;
    lastCutoff = juce::jlimit (0.00001f, 1.0f, smoothedCutoff);

    const auto offset = offsetRamp.getNextValue();
    const auto damping = 1.0f - resonanceRamp.getNextValue(); // at least 0.00002
    const auto q = 1.0f / std::sqrt (2.0f * damping);
    const auto octaves = offset * 2.0f * static_cast<float> (offsetOctaves) - static_cast<float> (offsetOctaves);
    filter.setCutoffResoOffset (cutoffTable (lastCutoff), q, octaves);

    filter.setMorphFactor (morphRamp.getNextValue());
    drive.setDrive (driveRamp.getNextValue());
}

void Filter_SvfEngine::processRun (juce::dsp::AudioBlock<float> run)
{
    const juce::dsp::ProcessContextReplacing<float> context (run);
    switch (drivePosition)
    {
        case 0: drive.process (context); filter.process (context); break;
        case 1: filter.process (context); drive.process (context); break;
        default: break;
    }
}

void Filter_SvfEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    if (numSamples < 1 || oversampler == nullptr)
        return;

    updateParams (numSamples);

    auto channels = block.getSubsetChannelBlock (0, juce::jmin (block.getNumChannels(), (size_t) spec.numChannels));
    auto upsampled = oversampler->processSamplesUp (channels);
    grid.forEachRun (upsampled, [this] { updateCoefficients(); }, [this] (auto run) { processRun (run); });
    oversampler->processSamplesDown (channels);

    present.cutoff = lastCutoff;
    handOverDisplayValues();
}

void Filter_SvfEngine::handOverDisplayValues()
{
    if (! (present != published) && ! displayUpdatePending)
        return;

    displayUpdatePending = false;
    published = present;
    shownMorph.store (published.morph, std::memory_order_relaxed);
    shownResonance.store (published.resonance, std::memory_order_relaxed);
    shownCutoff.store (published.cutoff, std::memory_order_relaxed);
    displayFresh.store (true, std::memory_order_release);
}

void Filter_SvfEngine::publishDisplay()
{
    if (! displayFresh.exchange (false, std::memory_order_acquire))
        return;

    const auto morph = shownMorph.load (std::memory_order_relaxed);
    const auto resonance = shapedResonance (shownResonance.load (std::memory_order_relaxed));
    const auto coefs = FilterDisplayCoefs::design (shownCutoff.load (std::memory_order_relaxed), resonance);

    std::vector<float> values;
    FilterDisplayCoefs::append (values, coefs.morphed (morph));
    filterData.svfDispCoefs = std::move (values);
    filterData.svfDispChanged = true;
}
