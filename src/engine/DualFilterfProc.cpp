#include "engine/DualFilterfProc.h"

#include "data/FilterEngineData.h"
#include "engine/CutoffGlide.h"
#include "engine/FilterDisplayCoefs.h"
#include "engine/ModulatedParamReader.h"

namespace
{
constexpr double lnOf20 = 2.995732273553991;

float shapedResonance (float x)
{
    return juce::jlimit (0.0f, 1.0f, 3.0f * std::pow (x, 1.3f) - 2.0f * std::pow (x, 1.99f));
}
} // namespace

DualFilterfProc::DualFilterfProc (int index) : unitIndex (index)
{
    ladder.setDrive (1.0f);
}

void DualFilterfProc::prepare (const juce::dsp::ProcessSpec& hostSpec, float oversampledRate)
{
    unitSpec = hostSpec;
    processRate = oversampledRate;
    svf.prepare (hostSpec);
    ladder.prepare (hostSpec);

    const auto top = juce::jmin (juce::jmax (hostSpec.sampleRate / 2.0, 8000.0), 22000.0);
    const auto lnTop = std::log (top);
    cutoffTable.initialise ([lnTop] (float x) { return static_cast<float> (std::exp ((lnTop - lnOf20) * x + lnOf20)); },
                            0.0f, 1.0f, 256);
    qCurveTable.initialise (shapedResonance, 0.0f, 0.99995f, 128);
    restart();
}

void DualFilterfProc::reset()
{
    const auto fs = unitSpec.sampleRate;
    morphRamp.reset (static_cast<int> (std::floor (0.0005 * fs)));
    driveRamp.reset (static_cast<int> (std::floor (0.0005 * fs)));
    resoRamp.reset (static_cast<int> (std::floor (0.0001 * fs)));
    stereoRamp.reset (static_cast<int> (std::floor (0.0015625 * fs)));
    ladder.reset();
    svf.reset();
}

void DualFilterfProc::restart()
{
    overDrive.reset();
    overDrive.setDrive (0.0f);
    grid.restart();
    cutoffTarget = 1.0f;
    cutoffSmoothed = 0.0f;
    lastCutoff = 0.0f;
    morphRamp.setCurrentAndTargetValue (0.0f);
    resoRamp.setCurrentAndTargetValue (0.0f);
    driveRamp.setCurrentAndTargetValue (0.0f);
    stereoRamp.setCurrentAndTargetValue (0.5f);
    reset();
    present = published = {};
}

void DualFilterfProc::updateParams (const ModulatedParamReader& reader, const FilterEngineData& data)
{
    const auto& params = data.dualFilter[(size_t) unitIndex];

    filterType = params.kind;
    if (filterType == ladderKind)
    {
        ladderMode = params.mode;
        static constexpr juce::dsp::LadderFilterMode modes[] { juce::dsp::LadderFilterMode::LPF24,
                                                               juce::dsp::LadderFilterMode::BPF24,
                                                               juce::dsp::LadderFilterMode::HPF24 };
        if (juce::isPositiveAndBelow (ladderMode, 3))
            ladder.setMode (modes[ladderMode]);
    }

    const auto shift = 2.0f * reader.read (data.dualShared3, 0.000001f, 0.999999f) - 1.0f;
    cutoffTarget = juce::jlimit (0.0f, 1.0f, reader.read (params.param1) + shift);
    resoRamp.setTargetValue (reader.read (params.param2, 0.0f, 1.0f));
    morphRamp.setTargetValue (reader.read (params.param3, 0.0f, 1.0f));
    driveRamp.setTargetValue (reader.read (params.param4, 0.0f, 1.0f));
    stereoRamp.setTargetValue (reader.read (data.dualShared1, 0.0f, 1.0f));

    glideCoef = CutoffGlide::coefficient (reader.read (data.dualShared2), processRate);

    present.reso = resoRamp.getTargetValue();
    present.morph = filterType == svfKind ? morphRamp.getCurrentValue() : 0.0f;
    present.mode = ladderMode;
}

void DualFilterfProc::updateCoefficients()
{
    cutoffSmoothed += (cutoffTarget - cutoffSmoothed) * glideCoef;
    lastCutoff = juce::jlimit (0.00001f, 1.0f, cutoffSmoothed);
    const auto hz = cutoffTable (lastCutoff);

    if (filterType == svfKind)
    {
        const auto octaves = 2.0f * stereoRamp.getNextValue() - 1.0f;
        // Damping straight from the curve: at its top (q = 1) the filter is undamped,
        // with no detour through an infinite Q.
        const auto damping = std::sqrt (2.0f * (1.0f - qCurveTable (resoRamp.getNextValue())));
        svf.setCutoffDampingOffset (hz, damping, octaves);
        svf.setMorphFactor (morphRamp.getNextValue());
    }
    else if (filterType == ladderKind)
    {
        ladder.setCutoffFrequencyHz (hz, 2.0f * stereoRamp.getNextValue() - 1.0f);
        ladder.setResonance (scurve->calcModDep5 (resoRamp.getNextValue()));
    }

    overDrive.setDrive (driveRamp.getNextValue());
}

void DualFilterfProc::processRun (juce::dsp::AudioBlock<float> run)
{
    const juce::dsp::ProcessContextReplacing<float> context (run);
    overDrive.process (context);

    if (filterType == svfKind)
    {
        svf.process (context);
    }
    else if (filterType == ladderKind)
    {
        const auto numChannels = juce::jmin (run.getNumChannels(), (size_t) 2);
        for (size_t i = 0; i < run.getNumSamples(); ++i)
        {
            ladder.updateSmoothers();
            for (size_t ch = 0; ch < numChannels; ++ch)
                run.setSample ((int) ch, (int) i, ladder.processSample (run.getSample ((int) ch, (int) i), ch));
        }
    }
}

void DualFilterfProc::processLoop (juce::dsp::AudioBlock<float> block)
{
    grid.forEachRun (block, [this] { updateCoefficients(); }, [this] (auto run) { processRun (run); });
    present.cutoff = lastCutoff;
}

bool DualFilterfProc::handOverDisplayValues (bool force)
{
    const bool changed = present != published;
    published = present;
    if (! (changed || force))
        return false;

    shownKind.store (filterType, std::memory_order_relaxed);
    shownMode.store (published.mode, std::memory_order_relaxed);
    shownMorph.store (published.morph, std::memory_order_relaxed);
    shownReso.store (published.reso, std::memory_order_relaxed);
    shownCutoff.store (published.cutoff, std::memory_order_relaxed);
    return true;
}

std::vector<float> DualFilterfProc::createDrawCoefs() const
{
    const auto coefs = FilterDisplayCoefs::design (shownCutoff.load (std::memory_order_relaxed),
                                                   shapedResonance (juce::jmin (0.99995f, shownReso.load (std::memory_order_relaxed))));
    std::vector<float> out;
    const auto kind = shownKind.load (std::memory_order_relaxed);
    if (kind == ladderKind)
    {
        const FilterDisplayCoefs::Biquad* byMode[] { &coefs.lowPass, &coefs.bandPass, &coefs.highPass };
        const auto mode = shownMode.load (std::memory_order_relaxed);
        if (juce::isPositiveAndBelow (mode, 3))
            FilterDisplayCoefs::append (out, *byMode[mode]);
    }
    else if (kind == svfKind)
    {
        FilterDisplayCoefs::append (out, coefs.morphed (shownMorph.load (std::memory_order_relaxed)));
    }
    return out;
}
