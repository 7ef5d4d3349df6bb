/*
 * Runs a morphing state-variable filter with a drive stage through a 2x oversampler. Each block,
 * updateParams turns the modulated parameters into smoothed control targets. The grid then cuts
 * the block into runs, calling updateCoefficients before each run and processRun on it. processRun
 * passes each pair of oversampled samples through the drive and the filter in the order
 * drivePosition picks. After the block the cutoff goes to the display hand-off, and
 * publishDisplay, called separately, turns the latest handed-over values into display coefficients
 * in filterData. prepare must run first: process returns at once while there is no oversampler.
 */
#include "engine/Filter_SvfEngine.h"

#include "data/FilterEngineData.h"
#include "engine/FilterDisplayCoefs.h"
#include "engine/ModulatedParamReader.h"

namespace
{
float shapedResonance (float x)
{
    // Worked values: x = 0 gives 0, x = 0.5 gives about 1.244 - 0.507 = 0.737, and x = 1 gives 1,
    // clamped to 0.99998 so the damping in updateCoefficients never reaches 0.
    return juce::jlimit (0.0f, 0.99998f, 3.0f * std::pow (x, 1.27f) - 2.0f * std::pow (x, 1.98f));
}
} // namespace

void Filter_SvfEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);
    filter.prepare (newSpec);

    controls.prepare (newSpec.sampleRate);
    // A 128-point table over 0..1 stands in for the pow calls on the audio path; publishDisplay
    // uses the exact curve instead.
    resonanceTable.initialise (shapedResonance, 0.0f, 1.0f, 128);

    oversampler = makeOversampler (newSpec);
    latencySamples = oversampler->getLatencySamples();

    // Clears all filter, drive, oversampler and smoothing state after a new spec.
    restart();
}

void Filter_SvfEngine::reset()
{
    controls.reset();
}

void Filter_SvfEngine::restart()
{
    filter.reset();
    drive.reset();
    // Drive starts from zero until the first updateCoefficients sets it again.
    drive.setDrive (0.0f);
    if (oversampler != nullptr)
        oversampler->reset();
    grid.restart();
    controls.restart();
    display.restart();
    // The next block's handOver is called with true, so a display update follows any restart.
    displayUpdatePending = true;
}

void Filter_SvfEngine::updateParams (int numSamples)
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    auto& data = filterData;

    controls.setCutoffTarget (reader.read (data.svfCutoff, 0.0f, 1.0f));
    const auto resonance = reader.read (data.svfReso, 0.0f, 1.0f);
    // Only the ramp target is shaped; the display keeps the raw control and shapes it itself.
    controls.resonance.setTargetValue (resonanceTable (resonance));
    controls.morph.setTargetValue (reader.read (data.svfMorph, 0.0f, 1.0f));
    controls.drive.setTargetValue (reader.read (data.svfDrive, 0.0f, 1.0f));
    controls.offset.setTargetValue (reader.read (data.svfOffset, 0.0f, 1.0f));
    controls.setGlide (reader.read (data.svfSmooth));

    drivePosition = data.svfDrivePos;
    // Clamped to 1..3 octaves, so a bad stored range can't widen the offset sweep.
    offsetOctaves = juce::jlimit (0, 2, static_cast<int> (data.svfOffsetRange)) + 1;

    display.present.morph = controls.morph.getCurrentValue();
    display.present.resonance = resonance;
}

void Filter_SvfEngine::updateCoefficients()
{
    const auto cutoff = controls.nextCutoff();

    const auto offset = controls.offset.getNextValue();
    const auto damping = 1.0f - controls.resonance.getNextValue(); // at least 0.00002
    // Damping 1 (no resonance) gives q = 0.707; the minimum damping 0.00002 gives q of about 158.
    const auto q = 1.0f / std::sqrt (2.0f * damping);
    // Maps offset 0..1 onto -N..+N octaves: with N = 2, offset 0.75 gives 0.75 * 4 - 2 = 1 octave.
    const auto octaves = offset * 2.0f * static_cast<float> (offsetOctaves) - static_cast<float> (offsetOctaves);
    filter.setCutoffResoOffset (controls.cutoffToHz (cutoff), q, octaves);

    filter.setMorphFactor (controls.morph.getNextValue());
    drive.setDrive (controls.drive.getNextValue());
}

void Filter_SvfEngine::processRun (juce::dsp::AudioBlock<float> run)
{
    // Any other drive position lets the oversampled pairs through with neither drive nor filter.
    if (drivePosition != 0 && drivePosition != 1)
    {
        oversampler->processRun (run, [] (__m128 pair) { return pair; });
        return;
    }

    // The drive takes both 2x samples of a pair in one pass; the filter steps through them.
    auto svf = filter.beginRun();
    const auto filtered = [&svf] (__m128 pair)
    {
        const auto even = svf.processSample (pair);
        // Lanes 0 and 1 hold the first 2x sample and lanes 2 and 3 the second; the filter must
        // step through the first before the second, and the two results are packed back into one
        // vector.
        return _mm_movelh_ps (even, svf.processSample (_mm_movehl_ps (pair, pair)));
    };
    // Drive gains are taken once for the whole run.
    const auto gains = drive.nextRunGains();
    if (drivePosition == 0)
        oversampler->processRun (run, [&] (__m128 pair) { return filtered (gains.process (pair)); });
    else
        oversampler->processRun (run, [&] (__m128 pair) { return gains.process (filtered (pair)); });
    // Writes the run's local filter state back to the member.
    filter.finishRun (svf);
}

void Filter_SvfEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numSamples = static_cast<int> (block.getNumSamples());
    if (numSamples < 1 || oversampler == nullptr)
        return;

    updateParams (numSamples);

    // Channels beyond the prepared count are left untouched.
    auto channels = block.getSubsetChannelBlock (0, juce::jmin (block.getNumChannels(), (size_t) spec.numChannels));
    grid.forEachRun (channels, [this] { updateCoefficients(); }, [this] (auto run) { processRun (run); });
    oversampler->finishBlock();

    display.present.cutoff = controls.lastCutoff();
    if (display.handOver (displayUpdatePending))
    {
        displayUpdatePending = false;
        // Release pairs with the acquire exchange in publishDisplay, so the handed-over values are
        // visible there.
        displayFresh.store (true, std::memory_order_release);
    }
}

void Filter_SvfEngine::publishDisplay()
{
    // The exchange clears the flag, so each hand-over is published at most once.
    if (! displayFresh.exchange (false, std::memory_order_acquire))
        return;

    const auto shown = display.shown();
    const auto coefs = FilterDisplayCoefs::design (shown.cutoff, shapedResonance (shown.resonance));

    std::vector<float> values;
    FilterDisplayCoefs::append (values, coefs.morphed (shown.morph));
    filterData.svfDispCoefs = std::move (values);
    filterData.svfDispChanged = true;
}
