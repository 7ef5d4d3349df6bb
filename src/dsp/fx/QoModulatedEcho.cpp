/*
 * Shared setup of the modulated delays. prepare stores the rate, samples per millisecond and
 * channel count before the unit sizes its lines. update pushes the parameters into the LFO, shell
 * and smoothers, and reset clears state while jumping the delay glide to its target.
 */
#include "dsp/fx/QoModulatedEcho.h"

QoModulatedEcho::QoModulatedEcho()
{
    lfo.setWave (0, [] (float x) { return std::sin (juce::MathConstants<double>::twoPi * x); });
    // Curved triangle: 1 at phase 0, -1 at 0.5, and back to 1 at phase 1.
    lfo.setWave (1, [] (float x) { return 1.0 - 2.0 * std::abs (std::sin (juce::MathConstants<double>::pi * x)); });
}

void QoModulatedEcho::storeDelayTimes (float leftMs, float rightMs, bool newPingPong) noexcept
{
    delayTimeL = juce::jmax (0.0f, leftMs);
    delayTimeR = juce::jmax (0.0f, rightMs);
    pingPong = newPingPong;
}

void QoModulatedEcho::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (0.001 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);

    prepareLines (spec);
    shell.prepare (spec);
    lfo.prepare (spec, 0.0003f);
    band.prepare (spec, 20.0f, 20000.0f);
    for (auto& s : delaySmoothers)
        qofx::setSteps (s, 0.9, sampleRate);

    // update runs before reset, so the delay smoothers start at the current times instead of
    // gliding after prepare.
    update();
    reset();
}

void QoModulatedEcho::reset()
{
    feedbackSamples.fill (0.0f);
    resetLines();
    shell.reset();
    lfo.reset();
    for (auto& s : delaySmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    for (auto& s : feedbackSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);
    qofx::setSteps (stereoSmoother, 0.0001, sampleRate);
    band.reset();
}

void QoModulatedEcho::update()
{
    lfo.setFrequency (rate);
    lfo.setStereoOffset (stereoSmoother.getNextValue());
    lfo.setDepth (0.5f * depth);
    shell.setWetProportion (mix);
    delaySmoothers[0].setTargetValue (delayTimeL);
    delaySmoothers[1].setTargetValue (delayTimeR);
    for (auto& s : feedbackSmoothers)
        s.setTargetValue (invertFeedback ? -feedback : feedback);
}
