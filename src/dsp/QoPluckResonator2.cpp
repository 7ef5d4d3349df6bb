#include "dsp/QoPluckResonator2.h"

void QoPluckResonator2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    delayLine.prepare ((int) spec.numChannels, juce::roundToInt (spec.sampleRate * 1.5));
    delaySmoother.setCutoffFrequency (120.0, spec.sampleRate);
    feedbackHighPass.setCutoffFrequency (50.0f, spec.sampleRate);

    const auto rampSteps = (int) std::floor (0.001 * spec.sampleRate);
    feedbackSmoother.reset (rampSteps);
    dampingSmoother.reset (rampSteps);

    updatePitch (48, 0.0f);
    reset();
}

void QoPluckResonator2::reset()
{
    delayLine.reset();
    delaySmoother.reset();
    feedbackHighPass.reset();
    loopStates = {};
    dampingControl = -1.0f;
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
    frequency = 440.0f * std::pow (2.0f, ((float) (note - 69) + fine) * 0.083333336f);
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
    dampingCoef = (1.0f - x) * 0.93f * std::sqrt (1.0f - x);
    dampingSmoother.setTargetValue (dampingCoef);
}

void QoPluckResonator2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto g = feedbackSmoother.getNextValue();
    const auto d = dampingSmoother.getNextValue();

    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();
    const auto numChannels = std::min ({ output.getNumChannels(), (size_t) spec.numChannels, loopStates.size() });
    const auto maxDelay = (double) delayLine.getMaximumDelayInSamples();

    for (size_t c = 0; c < numChannels; ++c)
    {
        const auto channel = (int) c;
        const auto* in = input.getChannelPointer (c);
        auto* out = output.getChannelPointer (c);
        auto& loop = loopStates[c];
        delayTargets[c] = (double) delayLength;
        const auto target = delayTargets[c];

        // A glide at rest returns its state for every sample: the delay is set once.
        const bool settled = delaySmoother.isAtRest (channel, target);
        if (settled)
            delayLine.setDelay ((float) juce::jlimit (0.0, maxDelay, delaySmoother.states[c]));

        for (size_t i = 0; i < output.getNumSamples(); ++i)
        {
            const auto x = in[i];
            delayLine.pushSample (channel, x + feedbackHighPass.highPass (channel, loop));

            if (! settled)
            {
                const auto length = delaySmoother.lowPass (channel, target);
                delayLine.setDelay ((float) juce::jlimit (0.0, maxDelay, length));
            }

            const auto y = delayLine.popSample (channel);
            out[i] = y;

            const auto fedBack = g * y;
            loop = fedBack + d * (loop - fedBack);
        }
    }
}
