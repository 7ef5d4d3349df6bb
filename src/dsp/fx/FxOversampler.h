#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

/** The two-times half-band polyphase IIR oversampler that the drive units run in. Built
    for two channels whatever the ProcessSpec says, so a unit prepared mono can still take a stereo
    block (the units never process more than two). Latency is fractional (not rounded). */
struct FxOversampler
{
    static std::unique_ptr<juce::dsp::Oversampling<float>> make (const juce::dsp::ProcessSpec& spec)
    {
        auto os = std::make_unique<juce::dsp::Oversampling<float>> (
            (size_t) juce::jmax (2u, spec.numChannels), 1,
            juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
        os->initProcessing ((size_t) spec.maximumBlockSize);
        return os;
    }

    /** The ProcessSpec for filters that run on the oversampled signal: twice the rate and length. */
    static juce::dsp::ProcessSpec doubled (const juce::dsp::ProcessSpec& spec)
    {
        return { spec.sampleRate * 2.0, spec.maximumBlockSize * 2, juce::jmax (2u, spec.numChannels) };
    }

    /** Latency in whole samples at the host rate (rounded), for a host report. */
    static int latencyOf (const juce::dsp::Oversampling<float>* os)
    {
        return os == nullptr ? 0 : (int) std::lround (os->getLatencyInSamples());
    }
};
