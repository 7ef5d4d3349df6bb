/*
 * Turns cutoff, resonance, drive and mode into poles, gains and an output mix, and runs each
 * channel's five states through saturation, feedback and four one-pole stages. The poles sit in
 * smoothers that have no ramp, so updateSmoothers copies their targets every sample while it
 * advances the resonance ramp; it must run before each sample's channels.
 */
#include "dsp/QoLadderFilter.h"

template <typename T>
QoLadderFilter<T>::QoLadderFilter()
{
    // Any valid rate gives finite coefficients before prepare. The mode is first set to LPF24 so
    // that setMode's early return does not skip filling the LPF12 mix.
    setSampleRate (T (1000));
    setResonance (T (0));
    setDrive (T (1.2));
    mode = Mode::LPF24;
    setMode (Mode::LPF12);
}

template <typename T>
void QoLadderFilter<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The ceiling is set before the rate so that the offset channel's pole is clamped to
    // the new rate's ceiling straight away.
    cutoffCeilingHz = std::min (T (0.5 * spec.sampleRate), T (22000));
    setSampleRate (T (spec.sampleRate));
    setNumChannels (spec.numChannels);
    reset();
}

template <typename T>
void QoLadderFilter<T>::reset() noexcept
{
    for (auto& s : stages)
        s.fill (T (0));

    for (auto* smoothed : { &cutoffCoef0, &cutoffCoef1, &resonanceRamp })
        smoothed->setCurrentAndTargetValue (smoothed->getTargetValue());
}

template <typename T>
void QoLadderFilter<T>::setMode (Mode newMode) noexcept
{
    if (newMode == mode)
        return;

    struct Row { std::array<T, numStates> weights; T compensation; };
    // Weights apply to {u, y1, y2, y3, y4}. The low- and band-pass rows remove half the driven
    // input from the feedback, and the high-pass rows remove none of it.
    static const Row rows[] = {
        { { 0, 0, 1, 0, 0 }, T (0.5) },    // LPF12
        { { 1, -2, 1, 0, 0 }, T (0) },     // HPF12
        { { 0, 0, -1, 1, 0 }, T (0.5) },   // BPF12
        { { 0, 0, 0, 0, 1 }, T (0.5) },    // LPF24
        { { 1, -4, 6, -4, 1 }, T (0) },    // HPF24
        { { 0, 0, 1, -2, 1 }, T (0.5) },   // BPF24
    };

    const auto& row = rows[juce::jlimit (0, 5, (int) newMode)];
    for (size_t i = 0; i < numStates; ++i)
        outputMix[i] = row.weights[i] * T (1.2);
    inputCompensation = row.compensation;

    mode = newMode;
    reset();
}

template <typename T>
void QoLadderFilter<T>::setCutoffFrequencyHz (T newCutoffHz, T newOctaveOffset) noexcept
{
    cutoffHz = newCutoffHz;
    octaveOffset = newOctaveOffset;
    updateCutoffFreq();
}

template <typename T>
void QoLadderFilter<T>::setResonance (T newResonance) noexcept
{
    resonance = newResonance;
    updateResonance();
}

template <typename T>
void QoLadderFilter<T>::setDrive (T newDrive) noexcept
{
    drive = newDrive;
    // At drive 1 both curves give 0.6103 + 0.3903 = 1.0006; at drive 2 the input gain falls to
    // about 0.488.
    inputGain = std::pow (drive, T (-2.642)) * T (0.6103) + T (0.3903);
    feedbackDrive = T (0.04) * drive + T (0.96);
    feedbackGain = std::pow (feedbackDrive, T (-2.642)) * T (0.6103) + T (0.3903);
}

template <typename T>
void QoLadderFilter<T>::updateSmoothers() noexcept
{
    channelCutoff[0] = cutoffCoef0.getTargetValue();
    channelCutoff[1] = cutoffCoef1.getTargetValue();
    scaledResonance = resonanceRamp.getNextValue();
}

template <typename T>
T QoLadderFilter<T>::processSample (T x, size_t channel) noexcept
{
    auto& s = stages[channel];
    const auto a = channelCutoff[channel == 0 ? 0 : 1];
    const auto g = T (1) - a;
    // b0 + b1 = g = 1 - a, so each stage has unity gain at DC.
    const auto b0 = g * T (0.76923076923);
    const auto b1 = g * T (0.23076923076);

    const auto dx = inputGain * saturationLUT (drive * x);
    const auto u = dx + scaledResonance * T (-4) * (feedbackGain * saturationLUT (feedbackDrive * s[4]) - dx * inputCompensation);

    const auto y1 = b1 * s[0] + a * s[1] + b0 * u;
    const auto y2 = b1 * s[1] + a * s[2] + b0 * y1;
    const auto y3 = b1 * s[2] + a * s[3] + b0 * y2;
    const auto y4 = b1 * s[3] + a * s[4] + b0 * y3;
    s = { u, y1, y2, y3, y4 };

    return u * outputMix[0] + y1 * outputMix[1] + y2 * outputMix[2] + y3 * outputMix[3] + y4 * outputMix[4];
}

template <typename T>
void QoLadderFilter<T>::setSampleRate (T newRate) noexcept
{
    // With zero ramp steps, setTargetValue takes effect at once, which is why cutoff changes skip
    // the ramp.
    for (auto* cutoff : { &cutoffCoef0, &cutoffCoef1 })
        cutoff->reset (0);
    resonanceRamp.reset ((double) newRate, 0.05);

    // At 48 kHz, a 1 kHz cutoff gives a pole of exp(-2 pi 1000 / 48000), about 0.877.
    cutoffScaler = T (-2.0 * juce::MathConstants<double>::pi) / newRate;
    updateCutoffFreq();
}

template <typename T>
void QoLadderFilter<T>::updateCutoffFreq() noexcept
{
    const auto pole0 = std::exp (cutoffHz * cutoffScaler);
    cutoffCoef0.setTargetValue (pole0);

    // With no offset, channel 1 shares the unclamped pole. At 48 kHz, a 1 kHz cutoff with an
    // offset of 5 asks for 32 kHz and is clamped to 22 kHz.
    if (octaveOffset == T (0))
    {
        cutoffCoef1.setTargetValue (pole0);
        return;
    }

    const auto offsetHz = juce::jlimit (cutoffFloorHz, cutoffCeilingHz, cutoffHz * std::pow (T (2), octaveOffset));
    cutoffCoef1.setTargetValue (std::exp (offsetHz * cutoffScaler));
}

// Float and double are the only types compiled from these definitions.
template class QoLadderFilter<float>;
template class QoLadderFilter<double>;
