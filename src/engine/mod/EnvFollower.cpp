#include "engine/mod/EnvFollower.h"

void EnvFollower::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    attackSeconds = releaseSeconds = -1.0f;
    detectorBuffer.setSize (1, static_cast<int> (spec.maximumBlockSize));
    detectorBuffer.clear();
}

float EnvFollower::coefficientFor (float seconds) const noexcept
{
    // -1.0023935 = ln 0.367; at least one sample so the coefficient stays below 1
    return juce::dsp::FastMathApproximations::exp (-1.0023935f / juce::jmax (seconds * sampleRate, 1.0f));
}

void EnvFollower::setNewGain (float decibels) noexcept
{
    gainDecibels = decibels;
    inputGain = decibels > -100.0f ? std::exp (decibels * 0.05f * 2.3025851f) : 0.0f;
}

void EnvFollower::processBlock (juce::dsp::AudioBlock<float>& in, juce::dsp::AudioBlock<float>& out,
                                int numChannels, int numSamples) noexcept
{
    const int capacity = detectorBuffer.getNumSamples();
    const int m = juce::jmin (numSamples, capacity, static_cast<int> (out.getNumSamples()));
    if (m <= 0 || in.getNumChannels() == 0 || out.getNumChannels() == 0)
        return;

    // a mono input long enough is followed where it lies; the buffer takes the stereo sum
    // or a short input (the rest of the buffer holding what it held)
    const float* detector = in.getChannelPointer (0);
    const int inputLength = juce::jmin (m, static_cast<int> (in.getNumSamples()));
    const bool stereo = numChannels == 2 && in.getNumChannels() >= 2;
    if (stereo || inputLength < m)
    {
        float* sum = detectorBuffer.getWritePointer (0);
        juce::FloatVectorOperations::copy (sum, detector, inputLength);
        if (stereo)
        {
            juce::FloatVectorOperations::add (sum, in.getChannelPointer (1), inputLength);
            juce::FloatVectorOperations::multiply (sum, 0.707f, inputLength);
        }
        detector = sum;
    }

    process (detector, out.getChannelPointer (0), m);
}

namespace
{
/** One step with the rise coefficient while x is above e, the fall one otherwise. */
float followSample (float x, float e, float rise, float fall) noexcept
{
    return x + (e - x) * (x > e ? rise : fall);
}

/** Follows m samples of the detector, times the gain and rectified, from the envelope e;
    returns the last value. Its one caller takes it inline. */
float followRun (const QoOnePoleRun& attack, const QoOnePoleRun& release, float inputGain, const float* detector, float* output, int m, float e) noexcept
{
    // the detector gained and rectified as it is read
    const auto gain = _mm_set1_ps (inputGain);
    const auto signBit = _mm_set1_ps (-0.0f);
    // copies, as a store to the output could otherwise be one of the coefficients
    const auto rise = attack.a, fall = release.a;
    // A group of four that only falls (or only rises) is one one-pole run with the
    // release (attack) coefficient; the guess holds when every sample takes the branch
    // it was guessed to, judged against the guessed envelope before it. The first sample
    // compares with the envelope before the group whatever the guess, so it alone picks
    // the one guess worth trying. Mixed groups step one sample at a time.
    int i = 0;
    auto lanes = _mm_set1_ps (e);
    for (; i + 4 <= m; i += 4)
    {
        const auto x = _mm_andnot_ps (signBit, _mm_mul_ps (gain, _mm_loadu_ps (detector + i)));
        // whether every sample of the guess goes the way it was guessed
        const auto holds = [&] (__m128 guess, int expected)
        {
            if (_mm_movemask_ps (_mm_cmpgt_ps (x, QoOnePoleRun::delayedByOne (guess, lanes))) != expected)
                return false;
            lanes = guess;
            _mm_storeu_ps (output + i, lanes);
            return true;
        };
        if (_mm_comigt_ss (x, QoFastMath::broadcastLastLane (lanes)) != 0 ? holds (attack.step (x, lanes), 0xf) : holds (release.step (x, lanes), 0))
            continue;

        // written straight out: the next group reads only the last value, so packing
        // the four back into a register would be wasted work
        float y = _mm_cvtss_f32 (QoFastMath::broadcastLastLane (lanes));
        alignas (16) float group[4];
        _mm_store_ps (group, x);
        for (int k = 0; k < 4; ++k)
            output[i + k] = y = followSample (group[k], y, rise, fall);
        lanes = _mm_set1_ps (y);
    }

    e = _mm_cvtss_f32 (QoFastMath::broadcastLastLane (lanes));
    for (; i < m; ++i)
        output[i] = e = followSample (std::abs (inputGain * detector[i]), e, rise, fall);
    return e;
}
} // namespace

void EnvFollower::process (const float* detector, float* output, int numSamples) noexcept
{
    const float e = followRun (attack, release, inputGain, detector, output, numSamples, envelope);
    envelope = (e >= -1.0e-8f && e <= 1.0e-8f) ? 0.0f : e;
}
