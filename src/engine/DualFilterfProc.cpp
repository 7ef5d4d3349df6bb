/*
 * Runs one Dual-engine unit. updateParams reads targets once per host block into the shared
 * controls and the display values. processLoop lets the 64-sample grid call updateCoefficients and
 * then processRun, which passes each run through the drive and then the SVF or the ladder. The
 * display values go to the message thread through handOverDisplayValues, where createDrawCoefs
 * turns them into biquads. prepare must come first, since it builds the resonance table and the
 * controls' cutoff table.
 */
#include "engine/DualFilterfProc.h"

#include "data/FilterEngineData.h"
#include "engine/FilterDisplayCoefs.h"
#include "engine/ModulatedParamReader.h"

namespace
{
float shapedResonance (float x)
{
    // Example: 0.5 gives 3 * 0.406 - 2 * 0.252, about 0.71. 0 gives 0 and 1 gives 1, and the limit
    // keeps inputs outside 0..1 in range.
    return juce::jlimit (0.0f, 1.0f, 3.0f * std::pow (x, 1.3f) - 2.0f * std::pow (x, 1.99f));
}
} // namespace

DualFilterfProc::DualFilterfProc (int index) : unitIndex (index)
{
    // The ladder's own drive stays at 1; the drive control acts only through overDrive.
    ladder.setDrive (1.0f);
}

void DualFilterfProc::prepare (const juce::dsp::ProcessSpec& hostSpec)
{
    svf.prepare (hostSpec);
    ladder.prepare (hostSpec);
    controls.prepare (hostSpec.sampleRate);
    // 128 points over 0..0.99995; the table's lookup clips inputs outside that range, so a
    // resonance of 1 reads the curve at 0.99995.
    qCurveTable.initialise (shapedResonance, 0.0f, 0.99995f, 128);
    restart();
}

void DualFilterfProc::reset()
{
    controls.reset();
    ladder.reset();
    svf.reset();
}

void DualFilterfProc::restart()
{
    overDrive.reset();
    overDrive.setDrive (0.0f);
    grid.restart();
    controls.restart();
    reset();
    display.restart();
}

void DualFilterfProc::updateParams (const ModulatedParamReader& reader, const FilterEngineData& data)
{
    const auto& params = data.dualFilter[(size_t) unitIndex];

    filterType = params.kind;
    // ladderMode changes only while the ladder is chosen, so an SVF unit keeps the last ladder
    // mode in its display values.
    if (filterType == ladderKind)
    {
        ladderMode = params.mode;
        static constexpr juce::dsp::LadderFilterMode modes[] { juce::dsp::LadderFilterMode::LPF24,
                                                               juce::dsp::LadderFilterMode::BPF24,
                                                               juce::dsp::LadderFilterMode::HPF24 };
        // An out-of-range mode leaves the ladder in its previous mode. The display still stores
        // that raw mode, so createDrawCoefs draws nothing.
        if (juce::isPositiveAndBelow (ladderMode, 3))
            ladder.setMode (modes[ladderMode]);
    }

    // Maps the shared control 0..1 to a cutoff shift of about -1..+1. For example, shared 0.75
    // gives +0.5, and a cutoff of 0.7 then limits to 1.
    const auto shift = 2.0f * reader.read (data.dualShared3, 0.000001f, 0.999999f) - 1.0f;
    controls.setCutoffTarget (juce::jlimit (0.0f, 1.0f, reader.read (params.param1) + shift));
    controls.resonance.setTargetValue (reader.read (params.param2, 0.0f, 1.0f));
    controls.morph.setTargetValue (reader.read (params.param3, 0.0f, 1.0f));
    controls.drive.setTargetValue (reader.read (params.param4, 0.0f, 1.0f));
    controls.offset.setTargetValue (reader.read (data.dualShared1, 0.0f, 1.0f));
    controls.setGlide (reader.read (data.dualShared2));

    display.present.kind = filterType;
    // The display takes the resonance target but the morph's present ramp value, read before this
    // block's ramp steps.
    display.present.resonance = controls.resonance.getTargetValue();
    display.present.morph = filterType == svfKind ? controls.morph.getCurrentValue() : 0.0f;
    display.present.mode = ladderMode;
}

void DualFilterfProc::updateCoefficients()
{
    // One glide step per grid point, so the glide coefficient counts sub-blocks.
    const auto hz = controls.cutoffToHz (controls.nextCutoff());

    if (filterType == svfKind)
    {
        // Offset 0..1 becomes -1..+1, so 0.5 means no spread between channels.
        const auto octaves = 2.0f * controls.offset.getNextValue() - 1.0f;
        // Damping straight from the curve: at its top (q = 1) the filter is undamped,
        // with no detour through an infinite Q.
        const auto damping = std::sqrt (2.0f * (1.0f - qCurveTable (controls.resonance.getNextValue())));
        // Example: a shaped resonance of 0 gives damping sqrt 2, and 0.5 gives damping 1.
        svf.setCutoffDampingOffset (hz, damping, octaves);
        svf.setMorphFactor (controls.morph.getNextValue());
    }
    else if (filterType == ladderKind)
    {
        ladder.setCutoffFrequencyHz (hz, 2.0f * controls.offset.getNextValue() - 1.0f);
        ladder.setResonance (scurve->calcModDep5 (controls.resonance.getNextValue()));
    }

    // Runs for any kind; for a kind that is neither, only the drive shapes the signal.
    overDrive.setDrive (controls.drive.getNextValue());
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
        // At most two channels go through the ladder; any further channel gets only the drive.
        const auto numChannels = juce::jmin (run.getNumChannels(), (size_t) 2);
        for (size_t i = 0; i < run.getNumSamples(); ++i)
        {
            // The smoothers step once per sample before either channel, so both channels use the
            // same coefficients.
            ladder.updateSmoothers();
            for (size_t ch = 0; ch < numChannels; ++ch)
                run.setSample ((int) ch, (int) i, ladder.processSample (run.getSample ((int) ch, (int) i), ch));
        }
    }
}

void DualFilterfProc::processLoop (juce::dsp::AudioBlock<float> block)
{
    grid.forEachRun (block, [this] { updateCoefficients(); }, [this] (auto run) { processRun (run); });
    // The display cutoff is the last glide value of the block.
    display.present.cutoff = controls.lastCutoff();
}

bool DualFilterfProc::handOverDisplayValues (bool force)
{
    return display.handOver (force);
}

std::vector<float> DualFilterfProc::createDrawCoefs() const
{
    const auto shown = display.shown();
    // Clamped to the table's top, then shaped by the function itself rather than the audio
    // thread's table.
    const auto coefs = FilterDisplayCoefs::design (shown.cutoff, shapedResonance (juce::jmin (0.99995f, shown.resonance)));
    std::vector<float> out;
    if (shown.kind == ladderKind)
    {
        const FilterDisplayCoefs::Biquad* byMode[] { &coefs.lowPass, &coefs.bandPass, &coefs.highPass };
        // An unknown mode returns an empty vector.
        if (juce::isPositiveAndBelow (shown.mode, 3))
            FilterDisplayCoefs::append (out, *byMode[shown.mode]);
    }
    else if (shown.kind == svfKind)
    {
        FilterDisplayCoefs::append (out, coefs.morphed (shown.morph));
    }
    return out;
}
