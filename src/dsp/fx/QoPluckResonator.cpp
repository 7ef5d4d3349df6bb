/*
 * Keeps the delay length and loop gain in step with the note, the rate and the decay. setMidiNote
 * and prepare both go through updateDelay, which also refreshes the gain. process runs up to two
 * channels through one delay line, one delay-time smoother and one high-pass, each holding
 * per-channel state, and carries each channel's loop value between blocks in loopState.
 */
#include "dsp/fx/QoPluckResonator.h"

QoPluckResonator::QoPluckResonator()
{
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    delaySmoother.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void QoPluckResonator::updateDelay() noexcept
{
    // Note 69 gives 440 Hz. Note 48 gives 130.81 Hz, so at 44.1 kHz the delay is 44100 / 130.81 -
    // 1 ≈ 336.1 samples.
    frequency = 440.0f * std::pow (2.0f, ((float) (midiNote - 69) + fineTune) / 12.0f);
    delaySamples = (float) spec.sampleRate / frequency - 1.0f;
    updateDecayFactor();
}

void QoPluckResonator::setMidiNote (int note, float fine) noexcept
{
    if (note == midiNote && fine == fineTune)
        return;
    midiNote = note;
    fineTune = fine;
    updateDelay();
}

void QoPluckResonator::setDacay (float newDecay) noexcept
{
    newDecay = juce::jlimit (0.0f, 1.0f, newDecay);
    if (newDecay == decay)
        return;
    decay = newDecay;
    updateDecayFactor();
}

void QoPluckResonator::updateDecayFactor() noexcept
{
    const auto seconds = std::pow (1.5f * decay, 0.7f);
    // The per-trip gain is set so that f T trips lose 60 dB. Decay 2/3 gives T = 1 s and, at 100
    // Hz, a gain of exp(-0.069) ≈ 0.933. Decay 0 makes T zero, the divisor is held at 1e-6, and
    // the gain is practically 0.
    feedback = std::exp (-6.9077554f / juce::jmax (frequency * seconds, 1.0e-6f));
}

void QoPluckResonator::setDampen (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    if (x == dampen)
        return;
    dampen = x;
    // dampGain = 0.95 (1 - x)^1.5, so x = 0 gives 0.95 (the heaviest smoothing in the loop) and x
    // = 1 gives 0 (none).
    dampGain = (1.0f - x) * 0.95f * std::sqrt (1.0f - x);
}

void QoPluckResonator::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // Room for 1.5 s of delay, which is 66150 samples at 44.1 kHz.
    const auto maxDelay = (int) std::lround (1.5 * spec.sampleRate);
    delayLine = std::make_unique<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>> (maxDelay);
    const juce::dsp::ProcessSpec twoChannels { spec.sampleRate, spec.maximumBlockSize, 2 };
    delayLine->prepare (twoChannels);
    delaySmoother.prepare (twoChannels);
    delaySmoother.setCutoffFrequency (2.0);
    highPass.prepare (twoChannels);
    highPass.setCutoffFrequency (50.0f);

    // The delay belongs to the rate: recompute it at every prepare, not only for a new note.
    if (midiNote < 0)
        midiNote = 48, fineTune = 0.0f;
    updateDelay();
    reset();
}

void QoPluckResonator::reset()
{
    if (delayLine != nullptr)
        delayLine->reset();
    delaySmoother.reset();
    highPass.reset();
    loopState = {};
    // -1 lies outside the limited range, so the next setDampen always recomputes dampGain.
    dampen = -1.0f;
}

void QoPluckResonator::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed || delayLine == nullptr)
        return;

    auto& block = context.getOutputBlock();
    const auto maxDelay = (double) delayLine->getMaximumDelayInSamples() - 1.0;
    const auto target = juce::jlimit (0.0, maxDelay, (double) delaySamples);
    for (size_t ch = 0; ch < juce::jmin ((size_t) 2, block.getNumChannels()); ++ch)
    {
        const auto c = (int) ch;
        auto* x = block.getChannelPointer (ch);
        auto& loop = loopState[ch];
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            // The previous sample's loop value is high-passed and subtracted from the input on its
            // way into the line.
            const auto h = highPass.processSample (c, loop);
            delayLine->pushSample (c, x[i] - h);
            delayLine->setDelay ((float) delaySmoother.processSample (c, target));
            const auto y = delayLine->popSample (c);
            x[i] = y;
            const auto o = feedback * y;
            // A one-pole low-pass toward o with pole dampGain: o + dampGain (loop - o).
            loop = (loop - o) * dampGain + o;
        }
        // Tiny loop values are zeroed at the end of the block, so a dying tail settles at exactly
        // 0.
        if (std::abs (loop) < 1.0e-15f)
            loop = 0.0f;
    }
}
