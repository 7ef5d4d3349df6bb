#include "dsp/QoLinkwitzRiley.h"

void QoLinkwitzRiley::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    reset();
    update();
}

void QoLinkwitzRiley::reset() noexcept
{
    s1 = s2 = s3 = s4 = _mm_setzero_ps();
}

void QoLinkwitzRiley::setCutoffFrequency (float hz) noexcept
{
    if (hz == cutoff)
        return; // set every block; the tan is only worth it on a change

    cutoff = hz;
    update();
}

void QoLinkwitzRiley::update() noexcept
{
    gain = (float) std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
    r2 = (float) std::sqrt (2.0);
    h = (float) (1.0 / (1.0 + r2 * gain + gain * gain));
}
