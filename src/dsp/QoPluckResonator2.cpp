/*
 * Holds one string's settings and state and derives its coefficients. The frequency and delay
 * length come from the note, the loop gain from frequency and decay, and the loop low-pass
 * coefficient from the dampen control. prepare sizes the ring for a 1.5 s delay and sets the
 * filter cutoffs and ramp lengths. process steps the ramps through beginBlock, then hands the loop
 * to QoPluckStringBank as a bank of one, in runs of up to maxRows samples. It scatters the
 * interleaved rows back into the channels; with mono input the same samples feed both lanes.
 */
#include "dsp/QoPluckResonator2.h"

#include "dsp/QoPluckStringBank.h"

void QoPluckResonator2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // This is 66150 slots at 44.1 kHz, and never fewer than 3.
    maxDelay = juce::jmax (3, juce::roundToInt (spec.sampleRate * 1.5));
    // One slot beyond the longest delay for the older of the two samples read, and the
    // copy of the last slot in front.
    ringLength = maxDelay + 2;
    // slot(p) places pair p at ring + 2(p + 1), so slots -1 to ringLength - 1 need ringLength + 1
    // pairs.
    ring.assign (2 * (size_t) (ringLength + 1), 0.0f);
    delaySmoother.setCutoffFrequency (120.0, spec.sampleRate);
    feedbackHighPass.setCutoffFrequency (50.0f, spec.sampleRate);

    // 44 steps at 44.1 kHz.
    const auto rampSteps = (int) std::floor (0.001 * spec.sampleRate);
    feedbackSmoother.reset (rampSteps);
    dampingSmoother.reset (rampSteps);

    // Recomputes the delay length for the new sample rate even if the note is unchanged, which
    // setMidiNote would skip. Note 48 is about 130.81 Hz, giving a delayLength of about 336.1 at
    // 44.1 kHz.
    updatePitch (48, 0.0f);
    reset();
}

void QoPluckResonator2::reset()
{
    std::fill (ring.begin(), ring.end(), 0.0f);
    position = 0;
    delaySmoother.reset();
    feedbackHighPass.reset();
    loopStates = {};
    // -1 lies outside the limited range, so the next setDampen recomputes even for a repeated
    // value.
    dampingControl = -1.0f;
    // reset jumps both smoothers to their targets, whereas restart ramps them up from 0.
    feedbackSmoother.setCurrentAndTargetValue (feedbackSmoother.getTargetValue());
    dampingSmoother.setCurrentAndTargetValue (dampingSmoother.getTargetValue());
}

void QoPluckResonator2::restart() noexcept
{
    reset();
    feedbackSmoother.setCurrentAndTargetValue (0.0f);
    feedbackSmoother.setTargetValue (feedback);
    dampingSmoother.setCurrentAndTargetValue (0.0f);
}

void QoPluckResonator2::setMidiNote (int newNote, float newFine) noexcept
{
    if (newNote == note && newFine == fine)
        return;

    updatePitch (newNote, newFine);
}

void QoPluckResonator2::updatePitch (int newNote, float newFine) noexcept
{
    note = newNote;
    fine = newFine;
    // The pitch is in semitones over 12; note 69 with fine 0 gives 440 Hz.
    frequency = 440.0f * std::pow (2.0f, ((float) (note - 69) + fine) * 0.083333336f);
    // The result is the period minus one sample; for example, 440 Hz at 48 kHz gives about 108.09.
    delayLength = (float) spec.sampleRate / frequency - 1.0f;
    updateFeedback();
}

void QoPluckResonator2::setDacay (float seconds) noexcept
{
    if (seconds == decay)
        return;

    decay = seconds;
    updateFeedback();
}

void QoPluckResonator2::updateFeedback() noexcept
{
    // ln(1000) = 6.9077554: a fall of 60 dB over frequency x decay round trips.
    feedback = std::exp (-6.9077554f / std::max (frequency * decay, 1e-6f));
    feedbackSmoother.setTargetValue (feedback);
}

void QoPluckResonator2::setDampen (float x) noexcept
{
    // Outside 0..1 the law gives a NaN (above 1) or an unstable loop low-pass (below 0).
    x = juce::jlimit (0.0f, 1.0f, x);

    if (x == dampingControl)
        return;

    dampingControl = x;
    // x = 0 gives 0.93, x = 0.75 gives about 0.116, and x = 1 gives 0.
    dampingCoef = (1.0f - x) * 0.93f * std::sqrt (1.0f - x);
    dampingSmoother.setTargetValue (dampingCoef);
}

void QoPluckResonator2::beginBlock() noexcept
{
    blockFeedback = feedbackSmoother.getNextValue();
    blockDamping = dampingSmoother.getNextValue();

    // A glide at rest returns its state for every sample: the delay is set once.
    settled = delaySmoother.isAtRest (0, (double) delayLength);
    if (settled)
        setDelay (delaySmoother.states[0]);
}

void QoPluckResonator2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    beginBlock();

    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();
    // At most 2 channels are used, and never more than the output or the prepared spec has.
    const auto numChannels = std::min ({ output.getNumChannels(), (size_t) spec.numChannels, (size_t) 2 });
    if (numChannels == 0)
        return;

    const auto* left = input.getChannelPointer (0);
    const auto* right = numChannels > 1 ? input.getChannelPointer (1) : left;
    // A pointer array of one string, the form QoPluckStringBank::process takes.
    auto* strings = this;
    QoPluckStringBank::Rows rows;
    const auto numSamples = (int) output.getNumSamples();
    for (int start = 0; start < numSamples; start += QoPluckStringBank::maxRows)
    {
        const auto n = std::min (QoPluckStringBank::maxRows, numSamples - start);
        QoPluckStringBank::process (&strings, 1, left + start, right + start, n, rows);
        for (size_t c = 0; c < numChannels; ++c)
        {
            auto* out = output.getChannelPointer (c) + start;
            for (int i = 0; i < n; ++i)
                out[i] = rows[(size_t) i][c];
        }
    }
}
