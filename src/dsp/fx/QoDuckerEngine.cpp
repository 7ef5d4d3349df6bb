/*
 * Turns a sidechain block into per-sample gains in gainBlock, which processBlock then multiplies
 * into another block. pushSourceSamples must run first in each block, and both calls use at most
 * gainBlock's length, which prepare sets.
 */
#include "dsp/fx/QoDuckerEngine.h"

QoDucker_Engine::QoDucker_Engine()
{
    sensCurve.initialise ([] (float x) { return std::pow (x, 1.3f); }, 0.0f, 1.0f, 128);
    ballistics.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::RMS);
}

void QoDucker_Engine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    auto oneChannel = spec;
    oneChannel.numChannels = 1;
    ballistics.prepare (oneChannel);
    ballistics.setAttackTime (100.0f);
    ballistics.setReleaseTime (500.0f);
    gainStorage.free();
    gainBlock = juce::dsp::AudioBlock<float> (gainStorage, 1, juce::jmax ((size_t) 1, (size_t) spec.maximumBlockSize), 16);
    gainBlock.clear();
}

void QoDucker_Engine::reset()
{
    ballistics.reset();
    gainBlock.clear();
}

void QoDucker_Engine::setAttack (float a)
{
    // a = 0.5 gives (e^2 - 1) / 19 = 0.336, so 3 + 167 = 170 ms.
    ballistics.setAttackTime (3.0f + 497.0f * logScale (a));
}

void QoDucker_Engine::setRelease (float r)
{
    const auto curve = (std::exp (4.820281565605037 * (double) r) - 1.0) / 123.0;
    // r = 0.5 gives (e^2.41 - 1) / 123 = 0.082, so about 142 ms.
    ballistics.setReleaseTime (20.1f + 1479.9f * (float) curve);
}

void QoDucker_Engine::pushSourceSamples (juce::dsp::AudioBlock<const float> source) noexcept
{
    const auto n = (int) juce::jmin (source.getNumSamples(), gainBlock.getNumSamples());
    auto* g = gainBlock.getChannelPointer (0);
    if (source.getNumChannels() == 2)
    {
        juce::FloatVectorOperations::add (g, source.getChannelPointer (0), source.getChannelPointer (1), n);
        juce::FloatVectorOperations::multiply (g, 0.707f, n);
    }
    else if (source.getNumChannels() == 1)
    {
        juce::FloatVectorOperations::copy (g, source.getChannelPointer (0), n);
    }
    else
    {
        // With no source channels the detector hears silence, so the envelope decays toward a gain
        // of 1.
        juce::FloatVectorOperations::clear (g, n);
    }

    juce::FloatVectorOperations::abs (g, g, n);
    for (int i = 0; i < n; ++i)
        g[i] = ballistics.processSample (0, g[i]);
    ballistics.snapToZero();
    for (int i = 0; i < n; ++i)
        g[i] = 1.0f - juce::jlimit (0.0f, 1.0f, g[i] * sensitivity);
}

void QoDucker_Engine::processBlock (juce::dsp::AudioBlock<float> target) noexcept
{
    const auto n = (int) juce::jmin (target.getNumSamples(), gainBlock.getNumSamples());
    for (size_t c = 0; c < target.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (target.getChannelPointer (c), gainBlock.getChannelPointer (0), n);
}
