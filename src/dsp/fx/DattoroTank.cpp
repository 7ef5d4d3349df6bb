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
constexpr float depthLeft = 111.57f;
constexpr float depthRight = 94.89f;
} // namespace

DattoroTank::DattoroTank()
{
    modShapeTable.initialise ([] (float x) { return std::abs (std::cos (juce::MathConstants<float>::pi * x)); }, 0.0f, 1.0f, 128);
    modApfLeft.setGain (0.7f);
    modApfRight.setGain (0.7f);
    apfLeft.setGain (0.51f);
    apfRight.setGain (0.51f);
    decay.setTargetValue (0.7420864f);
    reset();
}

void DattoroTank::setDecay (float x) noexcept
{
    decay.setTargetValue (std::pow (juce::jlimit (0.0f, 1.0f, x), 0.4f) * 0.88949996f + 0.11f);
}

void DattoroTank::setDamp (float x) noexcept
{
    const auto a = 2.0794415f * (1.0f - juce::jlimit (0.0f, 1.0f, x));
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
    dampingCutoff = juce::jmin (top, (top - 2000.0f) * damping.getCurrentValue() + 2000.0f);
    dampingFilter.setCutoffFrequency (dampingCutoff, sampleRate);
}

void DattoroTank::updateParams() noexcept
{
    if (! damping.isSmoothing())
        return;
    damping.getNextValue();
    applyDamping();
}

std::array<int, 4> DattoroTank::getAllpassLengths() const noexcept
{
    return { modApfLeft.getLength(), apfLeft.getLength(), modApfRight.getLength(), apfRight.getLength() };
}

std::array<int, 4> DattoroTank::getDelayRingSizes() const noexcept
{
    return { delayLeft1.getRingSize(), delayRight1.getRingSize(), delayLeft2.getRingSize(), delayRight2.getRingSize() };
}

void DattoroTank::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    const auto rate = (float) spec.sampleRate;
    lfoBuffer = juce::dsp::AudioBlock<float> (lfoStorage, 2, spec.maximumBlockSize);
    lfoBuffer.clear();
    lfoLeft.prepare (spec);
    lfoRight.prepare (spec);

    const std::pair<ModulatedAPF_For_Reverb*, int> modulated[] = { { &modApfLeft, 683 }, { &modApfRight, 929 } };
    for (auto [apf, samples] : modulated)
    {
        apf->setSampleRate (rate);
        apf->setDelayTime (qofx::secondsFor (samples, rate));
        apf->makeDelayLine();
    }
    const std::pair<APF_For_Reverb*, int> plain[] = { { &apfLeft, 1801 }, { &apfRight, 2657 } };
    for (auto [apf, samples] : plain)
    {
        apf->setSampleRate (rate);
        apf->setDelayTime (qofx::secondsFor (samples, rate));
        apf->makeDelayLine();
    }

    delayLeft1.configure (delayTable[0][0], delayTable[0]);
    delayRight1.configure (delayTable[1][0], delayTable[1]);
    delayLeft2.configure (delayTable[2][0], delayTable[2]);
    delayRight2.configure (delayTable[3][0], delayTable[3]);
    auto positions = [] (const std::array<int, 4>& row) { return std::array<float, 4> { (float) row[0], (float) row[1], (float) row[2], (float) row[3] }; };
    delayLeft2.configureModulation (positions (delayTable[2]), { depthLeft, depthLeft, depthLeft, depthLeft });
    delayRight2.configureModulation (positions (delayTable[3]), { depthRight, depthRight, depthRight, depthRight });

    dampingCutoff = juce::jmin (0.45f * rate, 6500.0f);
    dampingFilter.setCutoffFrequency (dampingCutoff, spec.sampleRate);

    decay.reset ((int) (0.0007 * spec.sampleRate));
    damping.reset ((int) (0.0004 * spec.sampleRate));
    modRate.reset ((int) (0.0005 * spec.sampleRate));
    modDepth.reset ((int) (0.005 * spec.sampleRate));
    reset();
}

void DattoroTank::reset()
{
    feedback = {};
    modApfLeft.reset();
    modApfRight.reset();
    apfLeft.reset();
    apfRight.reset();
    delayLeft1.reset();
    delayRight1.reset();
    delayLeft2.reset();
    delayRight2.reset();
    dampingFilter.reset();
}

void DattoroTank::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() < 2)
        return;
    const auto n = (int) juce::jmin (block.getNumSamples(), lfoBuffer.getNumSamples());

    updateParams();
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

    const auto w = decay.getNextValue();
    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);
    // Every part's state as locals, which no ring store can alias; the taps' positions and
    // depths are four-lane constants for the whole block.
    auto mL = modApfLeft.beginRun(), mR = modApfRight.beginRun();
    auto d1L = delayLeft1.beginRun(), d1R = delayRight1.beginRun();
    auto aL = apfLeft.beginRun(), aR = apfRight.beginRun();
    auto d2L = delayLeft2.beginRun(), d2R = delayRight2.beginRun();
    const auto tL = delayLeft1.getTaps(), tR = delayRight1.getTaps();
    const auto pL = delayLeft2.getTapPositions(), kL = delayLeft2.getTapDepths();
    const auto pR = delayRight2.getTapPositions(), kR = delayRight2.getTapDepths();
    const auto G = dampingFilter.G;
    auto sL = dampingFilter.states[0], sR = dampingFilter.states[1];
    auto fbR = feedback[0], fbL = feedback[1];
    for (int j = 0; j < n; ++j)
    {
        const auto inL = mL.processSample (left[j] + fbL);
        const auto inR = mR.processSample (right[j] + fbR);

        int pL1[4], pR1[4];
        d1L.positionsOf (tL, pL1);
        d1R.positionsOf (tR, pR1);
        const auto l1Main = d1L.buffer[pL1[0]], l1a = d1L.buffer[pL1[1]], l1b = d1L.buffer[pL1[2]], l1c = d1L.buffer[pL1[3]];
        d1L.write (inL);
        const auto r1Main = d1R.buffer[pR1[0]], r1a = d1R.buffer[pR1[1]], r1b = d1R.buffer[pR1[2]], r1c = d1R.buffer[pR1[3]];
        d1R.write (inR);

        const auto dampedL = tptLowPassStep (G, sL, l1Main);
        const auto dampedR = tptLowPassStep (G, sR, r1Main);
        const auto apL = aL.processSample (dampedL * w);
        const auto apR = aR.processSample (dampedR * w);

        alignas (16) float l2[4], r2[4];
        _mm_store_ps (l2, QoModMtapDelay::readModTaps3 (d2L, pL, kL, la[j]));
        d2L.write (apL);
        _mm_store_ps (r2, QoModMtapDelay::readModTaps3 (d2R, pR, kR, lb[j]));
        d2R.write (apR);
        const auto l2Main = l2[0], l2a = l2[1], l2b = l2[2];
        const auto r2Main = r2[0], r2a = r2[1], r2b = r2[2];

        fbR = l2Main * w;
        fbL = r2Main * w;

        left[j] = 0.6f * (r1a + r1b - l1c - l2a + r2b);
        right[j] = 0.6f * (l1a + l1b - r1c - r2a + l2b);
    }
    modApfLeft.finishRun (mL), modApfRight.finishRun (mR);
    delayLeft1.finishRun (d1L), delayRight1.finishRun (d1R);
    apfLeft.finishRun (aL), apfRight.finishRun (aR);
    delayLeft2.finishRun (d2L), delayRight2.finishRun (d2R);
    dampingFilter.states = { sL, sR };
    feedback = { fbR, fbL };
    for (auto& f : feedback)
        if (std::abs (f) <= 1.0e-8f)
            f = 0.0f;
}
