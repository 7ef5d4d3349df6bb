#pragma once

#include <juce_dsp/juce_dsp.h>

/** juce::dsp::Panner's balanced and square-root 3 dB rules with its gains and glide (a
    linear 50 ms ramp, counted at 44.1 kHz until prepared), for a stereo block in place,
    with a gain of the caller's folded into the same multiply: a channel whose volume is
    at rest costs one multiply by volume times gain, or nothing when that is exactly 1.
    While a volume glides, the gain follows it as a second multiply, as a separate gain
    stage would. A block of other than two channels is only scaled by the gain (the
    panner leaves it alone, as JUCE's does). */
class QoStereoPanner
{
public:
    enum class Rule
    {
        balanced,     // left min(1, 1 - pan), right min(1, 1 + pan): unity at the centre
        squareRoot3dB // sqrt(2) sqrt((1 -+ pan) / 2): unity at the centre, +3 dB at a side
    };

    QoStereoPanner() noexcept;

    /** The left and right gains of a pan position -1 .. 1 under a rule, as JUCE's Panner
        computes them. */
    static std::array<float, 2> gainsFor (Rule, float pan) noexcept;

    void setRule (Rule newRule) noexcept;
    /** Pan position -1 (left) .. 1 (right). */
    void setPan (float newPan) noexcept;
    void prepare (double newSampleRate) noexcept;
    /** Both volumes jump to their targets. */
    void reset() noexcept;

    void process (juce::dsp::AudioBlock<float>& block, float gain) noexcept;

private:
    void update() noexcept;

    using Volume = juce::SmoothedValue<float>;

    Rule rule = Rule::balanced;
    float pan = 0.0f;
    double sampleRate = 44100.0;
    std::array<Volume, 2> volumes;
};
