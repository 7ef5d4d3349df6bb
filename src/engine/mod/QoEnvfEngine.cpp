#include "engine/mod/QoEnvfEngine.h"

#include <algorithm>
#include <limits>

void QoEnvfEngine::prepareBuffers()
{
    clampedRate = (float) juce::jmax (spec.sampleRate, 8000.0);
    follower.prepare (spec);
    riseControl = fallControl = delayControl = -1.0f; // times and delay are set again at the new rate
    // a time constant of 1000 samples at every rate
    meanSquareRun.setFeedback (std::exp (-1.0f / ((1000.0f / clampedRate) * clampedRate)));
    detectorDelay.prepare (1, (int) spec.sampleRate + 1);
}

void QoEnvfEngine::restart()
{
    prepareSliders();
    detectorDelay.setDelay (0.0f);
    delayControl = 0.0f;
    reset();
}

void QoEnvfEngine::reset()
{
    detectorDelay.reset();
    follower.reset();
    meanSquare = 0.0f;
    resetSliders();
}

void QoEnvfEngine::readDetectorInput (const juce::dsp::ProcessContextReplacing<float>& context, bool sidechain, float* detector, int m) noexcept
{
    const auto& input = context.getInputBlock();
    if (sidechain || input.getNumChannels() != 2) [[unlikely]]
    {
        readOtherInput (context, sidechain, detector, m);
        return;
    }

    // the mono sum (L + R) * 0.707 in one pass
    const float* left = input.getChannelPointer (0);
    const float* right = input.getChannelPointer (1);
    const auto half = _mm_set1_ps (0.707f);
    int i = 0;
    for (; i + 4 <= m; i += 4)
        _mm_storeu_ps (detector + i, _mm_mul_ps (_mm_add_ps (_mm_loadu_ps (left + i), _mm_loadu_ps (right + i)), half));
    for (; i < m; ++i)
        detector[i] = (left[i] + right[i]) * 0.707f;
}

void QoEnvfEngine::readOtherInput (const juce::dsp::ProcessContextReplacing<float>& context, bool sidechain, float* detector, int m) noexcept
{
    // what a missing or short input does not supply is silence
    const auto& input = sidechain ? seqData.sidechainBlock : context.getInputBlock();
    const int supplied = input.getNumChannels() > 0 ? juce::jmin (m, (int) input.getNumSamples()) : 0;
    if (supplied > 0)
        std::copy_n (input.getChannelPointer (0), supplied, detector);
    std::fill (detector + supplied, detector + m, 0.0f);
}

void QoEnvfEngine::handleParamMod (const EnvfData& record) noexcept
{
    const float gain = limitedControl (controlOf (record.inGain));
    const float delay = juce::jlimit (0.0f, 0.9999999f, controlOf (record.delay));
    const float rise = limitedControl (controlOf (record.rise));
    const float fall = limitedControl (controlOf (record.fall));

    // takes effect from the next block; below 8 kHz the one-second line limits it
    if (delay != delayControl)
    {
        delayControl = delay;
        detectorDelay.setDelay (delay * clampedRate);
    }
    // the time curves are looked up only when their controls move
    if (rise != riseControl)
    {
        riseControl = rise;
        follower.setAtkTime (sharedTable->processSample (SharedTable::attackTime, rise));
    }
    if (fall != fallControl)
    {
        fallControl = fall;
        follower.setRelTime (sharedTable->processSample (SharedTable::releaseTime, fall));
    }
    follower.setGainDB (48.0f * gain - 24.0f);
}

namespace
{
// Every sample +0: the bits of all of them or-ed together are zero.
bool isSilent (const float* samples, int numSamples) noexcept
{
    auto bits = _mm_setzero_ps();
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
        bits = _mm_or_ps (bits, _mm_loadu_ps (samples + i));
    for (; i < numSamples; ++i)
        bits = _mm_or_ps (bits, _mm_load_ss (samples + i));
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (_mm_castps_si128 (bits), _mm_setzero_si128())) == 0xffff;
}

// A sample whose square is not finite (a NaN, an infinity, or one too large to square)
// counts as silence, so it cannot stick in the state.
struct FiniteSquare
{
    __m128 operator() (__m128 x) const noexcept
    {
        const auto square = _mm_mul_ps (x, x);
        return _mm_and_ps (square, _mm_cmple_ps (square, _mm_set1_ps (std::numeric_limits<float>::max())));
    }
    float operator() (float x) const noexcept
    {
        const auto square = x * x;
        return square <= std::numeric_limits<float>::max() ? square : 0.0f;
    }
};

// A mean of squares cannot fall below 0; the limit keeps rounding from making a NaN.
struct RootOfMean
{
    __m128 operator() (__m128 meanSquare) const noexcept { return _mm_sqrt_ps (_mm_max_ps (meanSquare, _mm_setzero_ps())); }
    float operator() (float meanSquare) const noexcept { return std::sqrt (juce::jmax (meanSquare, 0.0f)); }
};
} // namespace

void QoEnvfEngine::applyMeanSquare (float* detector, int m) noexcept
{
    // squares in, roots out, in the mean's one pass
    const float state = meanSquareRun.run (detector, m, meanSquare, FiniteSquare {}, RootOfMean {});
    meanSquare = (state >= -1.0e-8f && state <= 1.0e-8f) ? 0.0f : state;
}

bool QoEnvfEngine::restsOnSilence (const float* detector, int m) const noexcept
{
    return meanSquare == 0.0f && follower.getEnvelope() == 0.0f && isSilent (detector, m);
}

void QoEnvfEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                                juce::dsp::AudioBlock<float>& channel, int m) noexcept
{
    const auto& record = modData.envfData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    float* detector = channel.getChannelPointer (0);
    readDetectorInput (context, record.sidechain, detector, m);
    // at no delay the line rests, keeping the input from before
    if (detectorDelay.getDelay() > 0.0f) [[unlikely]]
        detectorDelay.process (0, detector, m);
    handleParamMod (record);

    // at rest on silence (an unplugged sidechain, a pause) both stages would give the zeros
    // the detector already holds
    if (! restsOnSilence (detector, m)) [[likely]]
    {
        applyMeanSquare (detector, m);
        follower.process (detector, detector, m);
    }

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, m);
}

void QoEnvfEngine::updateDispSig()
{
    modData.envfData[(size_t) index].dispLevel = juce::jlimit (0.0f, 1.0f, follower.getEnvelope());
}
