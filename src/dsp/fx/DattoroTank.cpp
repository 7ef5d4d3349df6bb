/*
 * Runs the plate reverb's recirculating loop in passes of at most passLength samples. prepare
 * sizes every ring and the LFO buffer and sets the ramp lengths. process steps the parameter
 * ramps, fills two LFO channels with a depth-scaled |cos| sweep and hands each pass to
 * processPass. Inside a pass each stage covers all its samples before the next stage, in loop
 * order, and feedback carries the cross-feed from one pass to the next.
 */
#include "dsp/fx/DattoroTank.h"
#include "dsp/fx/FxUnitHelpers.h"

namespace
{
// Lengths and taps of the four tank delays (0: no tap).
constexpr std::array<std::array<int, 4>, 4> delayTable { {
    { 4451, 353, 3623, 1987 },
    { 4217, 263, 2971, 2111 },
    { 3719, 1063, 2671, 0 },
    { 3163, 127, 1997, 0 },
} };
} // namespace

DattoroTank::DattoroTank()
{
    // The shape is |cos(pi x)| over phase 0..1: 1 at 0 and 1, 0 at 0.5, so there is one dip per
    // phase cycle.
    modShapeTable.initialise ([] (float x) { return std::abs (std::cos (juce::MathConstants<float>::pi * x)); }, 0.0f, 1.0f, 128);
    for (auto& half : halves)
    {
        half.modulatedAllpass.setGain (0.7f);
        half.allpass.setGain (0.51f);
    }
    decay.setTargetValue (0.7420864f);
    reset();
}

void DattoroTank::setDecay (float x) noexcept
{
    // x = 0 gives 0.11 and x = 1 gives 0.8895 + 0.11 = 0.9995; x = 0.5 gives 0.758 x 0.8895 +
    // 0.11, about 0.784.
    decay.setTargetValue (std::pow (juce::jlimit (0.0f, 1.0f, x), 0.4f) * 0.88949996f + 0.11f);
}

void DattoroTank::setDamp (float x) noexcept
{
    const auto a = 2.0794415f * (1.0f - juce::jlimit (0.0f, 1.0f, x));
    // e is a [4/4] rational approximation of e^a, so (e - 1) / 7 runs from 0 at x = 1 (a = 0, e =
    // 1) to about 1 at x = 0 (e about 8).
    const auto e = (1680.0f + a * (840.0f + a * (180.0f + a * (20.0f + a)))) / (1680.0f + a * (-840.0f + a * (180.0f + a * (-20.0f + a))));
    damping.setTargetValue ((e - 1.0f) * 0.14285715f);
}

void DattoroTank::setModRateDep (float rate, float depth) noexcept
{
    modRate.setTargetValue (juce::jlimit (0.0f, 20.0f, rate));
    modDepth.setTargetValue (juce::jlimit (0.0f, 1.0f, depth));
}

void DattoroTank::applyDamping() noexcept
{
    // Half the rate is Nyquist, where the one-pole's tangent diverges: stop at 0.45 fs.
    const auto top = juce::jmin (0.45f * (float) sampleRate, 14000.0f);
    // The cutoff is linear in damping between 2 kHz and the top. At 44.1 kHz the top is min(19845,
    // 14000) = 14000, so damping 0.5 gives 8000 Hz.
    dampingCutoff = juce::jmin (top, (top - 2000.0f) * damping.getCurrentValue() + 2000.0f);
    dampingFilter.setCutoffFrequency (dampingCutoff, sampleRate);
}

void DattoroTank::updateParams() noexcept
{
    // Only a moving damping ramp touches the filter. Otherwise the filter keeps its last cutoff,
    // which after prepare is min(0.45 fs, 6500) until the damping ramp next moves.
    if (! damping.isSmoothing())
        return;
    damping.getNextValue();
    applyDamping();
}

std::array<int, 4> DattoroTank::getAllpassLengths() const noexcept
{
    return { halves[0].modulatedAllpass.getLength(), halves[0].allpass.getLength(),
             halves[1].modulatedAllpass.getLength(), halves[1].allpass.getLength() };
}

std::array<int, 4> DattoroTank::getDelayRingSizes() const noexcept
{
    return { halves[0].delay.getRingSize(), halves[1].delay.getRingSize(),
             halves[0].modulatedDelay.getRingSize(), halves[1].modulatedDelay.getRingSize() };
}

void DattoroTank::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    const auto rate = (float) spec.sampleRate;
    lfoBuffer = juce::dsp::AudioBlock<float> (lfoStorage, 2, spec.maximumBlockSize);
    lfoBuffer.clear();
    lfoLeft.prepare (spec);
    lfoRight.prepare (spec);

    constexpr std::array<int, 2> modulatedAllpassLengths { 683, 929 }, allpassLengths { 1801, 2657 };
    constexpr std::array<float, 2> sweepDepths { 111.57f, 94.89f };
    auto positions = [] (const std::array<int, 4>& row) { return std::array<float, 4> { (float) row[0], (float) row[1], (float) row[2], (float) row[3] }; };
    for (size_t h = 0; h < 2; ++h)
    {
        auto& half = halves[h];
        half.modulatedAllpass.setSampleRate (rate);
        half.modulatedAllpass.setDelayTime (qofx::secondsFor (modulatedAllpassLengths[h], rate));
        half.modulatedAllpass.makeDelayLine();
        half.allpass.setSampleRate (rate);
        half.allpass.setDelayTime (qofx::secondsFor (allpassLengths[h], rate));
        half.allpass.makeDelayLine();

        const auto& delayRow = delayTable[h];
        half.delay.configure (delayRow[0], delayRow);
        const auto& modulatedRow = delayTable[2 + h];
        half.modulatedDelay.configure (modulatedRow[0], modulatedRow);
        const auto depth = sweepDepths[h];
        // The right half's end, 3163 less its 94.89 sweep, gives the 3068 samples that bound
        // passLength.
        half.modulatedDelay.configureModulation (positions (modulatedRow), { depth, depth, depth, depth });
    }

    dampingCutoff = juce::jmin (0.45f * rate, 6500.0f);
    dampingFilter.setCutoffFrequency (dampingCutoff, spec.sampleRate);

    // The decay, damping and rate ramps each advance once per process call, so their lengths count
    // calls: 0.0007 fs is 30 calls at 44.1 kHz for the decay.
    decay.reset ((int) (0.0007 * spec.sampleRate));
    damping.reset ((int) (0.0004 * spec.sampleRate));
    modRate.reset ((int) (0.0005 * spec.sampleRate));
    // modDepth alone steps per sample while it moves: 0.005 fs is 220 samples at 44.1 kHz.
    modDepth.reset ((int) (0.005 * spec.sampleRate));
    reset();
}

void DattoroTank::reset()
{
    feedback = {};
    for (auto& half : halves)
    {
        half.modulatedAllpass.reset();
        half.delay.reset();
        half.allpass.reset();
        half.modulatedDelay.reset();
    }
    dampingFilter.reset();
}

void DattoroTank::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() < 2)
        return;
    const auto n = (int) juce::jmin (block.getNumSamples(), lfoBuffer.getNumSamples());

    updateParams();
    // Each block gets one rate; the right LFO runs at 0.7 of it, so the two halves sweep out of
    // step.
    const auto r = std::abs (modRate.getNextValue());
    lfoLeft.setFrequency (r);
    lfoRight.setFrequency (0.7f * r);
    auto lfoA = lfoBuffer.getSingleChannelBlock (0);
    auto lfoB = lfoBuffer.getSingleChannelBlock (1);
    lfoLeft.process (lfoA, n);
    lfoRight.process (lfoB, n);
    auto* la = lfoA.getChannelPointer (0);
    auto* lb = lfoB.getChannelPointer (0);
    for (int j = 0; j < n; ++j)
    {
        la[j] = modShapeTable.processSampleUnchecked (juce::jlimit (0.0f, 1.0f, la[j]));
        lb[j] = modShapeTable.processSampleUnchecked (juce::jlimit (0.0f, 1.0f, lb[j]));
    }
    if (! modDepth.isSmoothing())
    {
        const auto depth = modDepth.getCurrentValue();
        juce::FloatVectorOperations::multiply (la, depth, n);
        juce::FloatVectorOperations::multiply (lb, depth, n);
    }
    else
        for (int j = 0; j < n; ++j)
        {
            const auto depth = modDepth.getNextValue();
            la[j] *= depth, lb[j] *= depth;
        }

    const auto decayGain = decay.getNextValue();
    const std::array<float*, 2> io { block.getChannelPointer (0), block.getChannelPointer (1) };
    for (int start = 0; start < n; start += passLength)
        processPass ({ io[0] + start, io[1] + start }, { la + start, lb + start }, juce::jmin (passLength, n - start), decayGain);
    // Tiny carried values are flushed to zero so a decayed tail stops recirculating.
    for (auto& f : feedback)
        if (std::abs (f) <= 1.0e-8f)
            f = 0.0f;
}

void DattoroTank::processPass (const std::array<float*, 2>& io, const std::array<const float*, 2>& lfo, int n, float decayGain) noexcept
{
    using BlockRead = QoNoFbMtapDelay::BlockRead;
    // The loop ends lie further back than a pass: read them before the pass writes anything.
    for (size_t h = 0; h < 2; ++h)
        halves[h].modulatedDelay.readModTapBlock (0, lfo[h], buffers[h].loopEnd.data(), n, BlockRead::beforeWriting);

    // Each half takes in the other's end of one sample earlier, times the decay.
    for (size_t h = 0; h < 2; ++h)
    {
        // x[0] draws on feedback, the other end's last sample from the previous pass already times
        // the decay, which keeps the one-sample lag across pass borders.
        const auto& otherEnd = buffers[1 - h].loopEnd;
        auto& x = buffers[h].signal;
        x[0] = io[h][0] + feedback[h];
        for (size_t j = 1; j < (size_t) n; ++j)
            x[j] = io[h][j] + otherEnd[j - 1] * decayGain;
        feedback[h] = otherEnd[(size_t) n - 1] * decayGain;
    }

    for (size_t h = 0; h < 2; ++h)
    {
        auto& half = halves[h];
        auto& b = buffers[h];
        half.modulatedAllpass.processBlock (b.signal.data(), n);
        half.delay.readTapBlock (0, b.delayed.data(), n, BlockRead::beforeWriting);
        // signal must reach the delay before the damping loop below overwrites it with the damped
        // delay end.
        half.delay.writeBlock (b.signal.data(), n);
        for (int t = 1; t <= 3; ++t)
            half.delay.readTapBlock (t, b.delayTaps[(size_t) t - 1].data(), n, BlockRead::afterWriting);
    }

    // The damping low-pass waits on its last sample: both halves in one loop overlap.
    const auto G = dampingFilter.G;
    // The coefficient is shared. The two halves' states are copied to a local array for the loop
    // and stored back after it.
    auto state = dampingFilter.states;
    for (size_t j = 0; j < (size_t) n; ++j)
        for (size_t h = 0; h < 2; ++h)
            buffers[h].signal[j] = tptLowPassStep (G, state[h], buffers[h].delayed[j]) * decayGain;
    dampingFilter.states = state;

    for (size_t h = 0; h < 2; ++h)
    {
        auto& half = halves[h];
        auto& b = buffers[h];
        half.allpass.processBlock (b.signal.data(), n);
        half.modulatedDelay.writeBlock (b.signal.data(), n);
        for (int t = 1; t <= 2; ++t)
            half.modulatedDelay.readModTapBlock (t, lfo[h], b.modulatedTaps[(size_t) t - 1].data(), n, BlockRead::afterWriting);
    }

    // Each side sums taps of both halves.
    for (size_t h = 0; h < 2; ++h)
    {
        const auto& own = buffers[h];
        const auto& other = buffers[1 - h];
        for (size_t j = 0; j < (size_t) n; ++j)
            io[h][j] = 0.6f * (other.delayTaps[0][j] + other.delayTaps[1][j] - own.delayTaps[2][j] - own.modulatedTaps[0][j] + other.modulatedTaps[1][j]);
    }
}
