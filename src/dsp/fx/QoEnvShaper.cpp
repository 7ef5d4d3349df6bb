/*
 * Shapes transients with four one-pole followers on a detector signal. The fast attack follower
 * minus the slow one, plus the slow sustain follower minus the fast one, forms p, and each
 * processed channel becomes x + p (extraWeight x + a smoothed copy of x). setAtkAndSus sets the
 * coefficients, and prepare, which sizes the scratch detector, must run before process.
 */
#include "dsp/fx/QoEnvShaper.h"

void QoEnvShaper::prepare (const juce::dsp::ProcessSpec& spec)
{
    scratch = juce::dsp::AudioBlock<float> (scratchStorage, 2, spec.maximumBlockSize);
    reset();
}

void QoEnvShaper::reset()
{
    scratch.clear();
    atkFastEnv = atkSlowEnv = susSlowEnv = susFastEnv = 0.0f;
    smoothL = smoothR = 0.0f;
}

void QoEnvShaper::setAtkAndSus (float attack, float sustain) noexcept
{
    atkParam = juce::jlimit (0.0f, 1.0f, attack);
    susParam = juce::jlimit (0.0f, 1.0f, sustain);
    calcAtkCoef();
    calcSusCoef();
}

void QoEnvShaper::calcAtkCoef() noexcept
{
    const auto a = atkParam;
    if (a >= 0.5f)
    {
        atkAmount = a;
        atkRiseA = atkBase;
        // a = 0.5 gives a slow rise of about 0.032, and a = 1 gives 0.0001.
        atkRiseB = std::pow (10.0f, 1.0f - 5.0f * a);
        return;
    }
    const auto e = 0.99f * a + 0.005f;
    atkAmount = e;
    // Below 0.5 the fast follower's rise varies instead: a = 0 gives about 0.0001 and a = 0.49
    // about 0.028.
    atkRiseA = std::pow (10.0f, 5.0f * e - 4.0f);
    atkRiseB = atkBase;
}

void QoEnvShaper::calcSusCoef() noexcept
{
    const auto s = susParam;
    if (s >= 0.5f)
    {
        susAmount = s;
        // s = 0.5 gives a fall of 0.99997 and s = 1 about 0.9993 for the fast sustain follower.
        susFallB = 1.0f - std::pow (10.0f, 2.7f * s - 5.85f);
        susFallA = susBase;
        return;
    }
    const auto e = 0.98f * s + 0.01f;
    susAmount = e;
    susFallA = 1.0f - std::pow (10.0f, -3.15f - 2.7f * e);
    susFallB = susBase;
}

void QoEnvShaper::processEnvs (juce::dsp::AudioBlock<float>& block, int channelMode, int numSamples) noexcept
{
    const auto n = juce::jmin ((size_t) juce::jmax (numSamples, 0), scratch.getNumSamples(), block.getNumSamples());
    if (n == 0 || block.getNumChannels() == 0)
        return;
    auto* det = scratch.getChannelPointer (0);
    auto* left = block.getChannelPointer (0);
    // process passes the channel count as channelMode: 1 shapes only the left channel, and 2
    // shapes both with a summed detector; a mode above 2 shapes both but detects on the left
    // alone.
    auto* right = channelMode >= 2 && block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;
    if (channelMode == 2 && right != nullptr)
        juce::FloatVectorOperations::add (det, left, right, (int) n);
    else
        std::copy (left, left + n, det);

    // A follower below the detector moves up by the rise fraction of the gap; otherwise it decays
    // by the fall factor.
    auto follow = [] (float& f, float d, float rise, float fall) { f = f < d ? f + (d - f) * rise : f * fall; };
    for (size_t i = 0; i < n; ++i)
    {
        const auto d = det[i];
        follow (atkFastEnv, d, atkRiseA, atkFall);
        follow (atkSlowEnv, d, atkRiseB, atkFall);
        follow (susSlowEnv, d, susRise, susFallA);
        follow (susFastEnv, d, susRise, susFallB);
        const auto p = (atkFastEnv - atkSlowEnv) + (susSlowEnv - susFastEnv);
        if (channelMode > 0)
        {
            const auto x = left[i];
            smoothL = smoothL * smoothWeight + x * dryWeight;
            left[i] = x + p * (extraWeight * x + smoothL);
        }
        if (right != nullptr)
        {
            const auto x = right[i];
            smoothR = smoothR * smoothWeight + x * dryWeight;
            right[i] = x + p * (extraWeight * x + smoothR);
        }
    }
    // Once the fast attack follower drops below 1e-10, all followers and both smoothed copies are
    // zeroed together.
    if (atkFastEnv < 1.0e-10f)
        atkFastEnv = atkSlowEnv = susSlowEnv = susFastEnv = smoothL = smoothR = 0.0f;
}

void QoEnvShaper::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;
    auto& block = context.getOutputBlock();
    processEnvs (block, (int) block.getNumChannels(), (int) block.getNumSamples());
    // A fixed gain of 1.1 (about +0.83 dB) follows the shaping.
    block.multiplyBy (1.1f);
}
