#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** Push-and-read delay per channel (one or two) in an owner's unit: the delay time times
    samplesPerUnit is the delay in samples, read linearly after the push. Because the push
    comes first, a converted delay d >= 1 sounds d - 1 samples late and d < 1 reads between
    the new sample and the one before. The conversion runs only when the time changes. */
class QoSampleDelay
{
public:
    /** Allocates maxDelaySamples slots per channel; call off the audio thread. */
    void prepare (int numChannels, int maxDelaySamples, float samplesPerUnit);
    void reset() noexcept;

    void setDelayTime (float time) noexcept { delayTime = time; }
    float processSample (float x, int channel) noexcept;

private:
    float delayTime = 0.0f;
    std::array<float, 2> lastDelayTime { -1.0f, -1.0f };
    float samplesPerUnit = 1.0f;
    int maxDelaySamples = 1;
    std::array<float, 2> delayFrac {};
    std::array<int, 2> delayInt { 1, 1 };
    juce::AudioBuffer<float> ring;
    std::array<float*, 2> writePos {}, ringBegin {}, ringEnd {};
};
