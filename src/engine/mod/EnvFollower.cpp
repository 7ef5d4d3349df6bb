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

/** followSample in lane 0, the coefficient picked by its bits: fall, or fall ^ (rise ^ fall). */
__m128 followStep (__m128 x, __m128 e, __m128 riseXorFall, __m128 fall) noexcept
{
    const auto coefficient = _mm_xor_ps (fall, _mm_and_ps (_mm_cmplt_ss (e, x), riseXorFall));
    return _mm_add_ss (x, _mm_mul_ss (_mm_sub_ss (e, x), coefficient));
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
    const auto fallOnly = _mm_set_ss (fall), riseOrFall = _mm_xor_ps (_mm_set_ss (rise), fallOnly);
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

        // four serial steps in lane 0, each coefficient picked by bits rather than by a
        // three-operation select
        auto y = QoFastMath::broadcastLastLane (lanes);
        const auto step = [&] (__m128 xk, int k)
        {
            y = followStep (xk, y, riseOrFall, fallOnly);
            _mm_store_ss (output + i + k, y);
        };
        step (x, 0);
        step (_mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1)), 1);
        step (_mm_movehl_ps (x, x), 2);
        step (_mm_shuffle_ps (x, x, _MM_SHUFFLE (3, 3, 3, 3)), 3);
        lanes = _mm_shuffle_ps (y, y, 0);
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
