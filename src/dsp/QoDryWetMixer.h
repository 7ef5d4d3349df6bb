#pragma once

#include <juce_dsp/juce_dsp.h>

/** How the wet proportion m (0..1) becomes a dry and a wet gain. */
enum class QoDryWetMixingRule : int
{
    linear = 0,        // 1 - m, m
    balanced,          // 2 min(0.5, 1 - m), 2 min(0.5, m)
    sin3dB,            // sin((1 - m) pi / 2), sin(m pi / 2)
    sin4p5dB,          // the sines to the power 1.5
    sin6dB,            // the sines squared
    squareRoot3dB,     // sqrt(1 - m), sqrt(m)
    squareRoot4p5dB    // (1 - m)^0.75, m^0.75
    // any other value: min(0.5, 1 - m), min(0.5, m)
};

/** Mixes a processed (wet) block with the dry block it came from. The owner pushes the dry
    block before processing and mixes the wet block after it. Dry samples wait in a ring over
    storage the owner supplies (setDryBlock), delayed by the wet path's latency so that the
    two stay aligned; both gains ramp linearly (50 ms unless set) when the rule or the
    proportion changes. mixWetSamples2 starts the ramps at a sample offset in the block. */
template <typename T>
class QoDryWetMixer
{
public:
    /** Enough for the wet latency of any engine that oversamples (a few samples). */
    static constexpr int defaultMaxWetLatency = 64;

    /** A maximum latency of 0 stores the dry samples undelayed. */
    explicit QoDryWetMixer (int maximumWetLatencyInSamples);
    QoDryWetMixer() : QoDryWetMixer (defaultMaxWetLatency) {}

    /** Sizes the dry delay (allocates); the wet latency set before is kept. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    /** Snaps both gains to their targets and empties the ring and the dry delay. */
    void reset();

    void setMixingRule (QoDryWetMixingRule rule);
    /** Limited to 0..1. */
    void setWetMixProportion (T proportion);
    /** Delay of the dry samples in samples, limited to the maximum given at construction.
        Set it in prepare or between blocks, never while a block is being mixed. */
    void setWetLatency (T samples);
    /** The owner's storage for the dry ring; the ring's position and fill are kept. */
    void setDryBlock (juce::dsp::AudioBlock<T>& block) noexcept { dryBlock = block; }
    /** Ramp time of both gains in seconds; resets the mixer. */
    void setSmthSec (double seconds);
    /** Sample offset at which mixWetSamples2 starts the gain ramps. */
    void setOffset (int offset) noexcept { rampOffset = offset; }
    [[nodiscard]] bool isSmoothing() const noexcept { return dryGain.isSmoothing(); }

    void pushDrySamples (juce::dsp::AudioBlock<const T> dry);
    void mixWetSamples (juce::dsp::AudioBlock<T> wet);
    void mixWetSamples2 (juce::dsp::AudioBlock<T> wet);

    [[nodiscard]] T getWetMixProportion() const noexcept { return wetProportion; }
    [[nodiscard]] T getDryGainTarget() const noexcept { return dryGain.getTargetValue(); }
    [[nodiscard]] T getWetGainTarget() const noexcept { return wetGain.getTargetValue(); }
    [[nodiscard]] T getWetLatency() const noexcept { return dryDelay.getDelay(); }

private:
    using Gain = juce::SmoothedValue<T, juce::ValueSmoothingTypes::Linear>;

    void update();
    void mix (juce::dsp::AudioBlock<T> wet, int offset);
    /** Multiplies by the gain's current value for the first `held` samples (counted down),
        then by the ramping value. */
    static void applyGain (juce::dsp::AudioBlock<T> block, Gain& gain, int& held) noexcept;

    Gain dryGain;
    Gain wetGain;
    juce::dsp::DelayLine<T, juce::dsp::DelayLineInterpolationTypes::Thiran> dryDelay;
    juce::dsp::AudioBlock<T> dryBlock;
    T wetProportion = 1;
    QoDryWetMixingRule mixingRule = QoDryWetMixingRule::linear;
    double sampleRate = 44100.0;
    double rampSeconds = 0.05;
    int rampOffset = 0;
    size_t readPos = 0;
    size_t numStored = 0;
    int maxWetLatency = 0;
    size_t delayChannels = 0;
};
