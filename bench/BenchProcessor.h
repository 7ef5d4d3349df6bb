#pragma once

// The plug-in's processor as the benchmarks run it: HOME isolated, one filter type
// switched on, prepared at the given rate, and the noise it is fed.
#include "../tests/host/IsolatedHome.h"
#include "plugin/QOVantorAudioProcessor.h"

// No run may touch the user's settings file; one for the whole binary.
inline const IsolatedHome benchHome;

inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (42);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);
    return buffer;
}

inline void setParameter (juce::AudioProcessor& processor, const juce::String& id, float plainValue)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->paramID == id)
            ranged->setValueNotifyingHost (ranged->convertTo0to1 (plainValue));
}

struct BenchProcessor
{
    BenchProcessor (int filterType, double sampleRate, int maxBlockSize)
    {
        setParameter (processor, "A0_e0", (float) filterType);
        setParameter (processor, "A0_f0", 1.0f);
        processor.prepareToPlay (sampleRate, maxBlockSize);
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser; // the processor's timers need it
    QOVantorAudioProcessor processor;
};
