#include "engine/mod/QoEnvfEngine.h"

#include <limits>

void QoEnvfEngine::prepareBuffers()
{
    workBuffer.setSize (1, (int) spec.maximumBlockSize);
    clampedRate = (float) juce::jmax (spec.sampleRate, 8000.0);
    follower.prepare (spec);
    // a time constant of 1000 samples at every rate
    meanSquareRun.setFeedback (std::exp (-1.0f / ((1000.0f / clampedRate) * clampedRate)));
    detectorDelay.prepare (1, (int) spec.sampleRate + 1);
}

void QoEnvfEngine::restart()
{
    prepareSliders();
    detectorDelay.setDelay (0.0f);
    reset();
}

void QoEnvfEngine::reset()
{
    workBuffer.clear();
    detectorDelay.reset();
    follower.reset();
    meanSquare = 0.0f;
    resetSliders();
}

void QoEnvfEngine::readDetectorInput (const juce::dsp::ProcessContextReplacing<float>& context, bool sidechain, int m) noexcept
{
    float* detector = workBuffer.getWritePointer (0);
    if (sidechain)
    {
        // a sidechain shorter than the block leaves the rest of the buffer as it was
        const auto& sidechainBlock = seqData.sidechainBlock;
        if (sidechainBlock.getNumChannels() > 0)
            juce::FloatVectorOperations::copy (detector, sidechainBlock.getChannelPointer (0),
                                               juce::jmin (m, (int) sidechainBlock.getNumSamples()));
        return;
    }

    const auto& input = context.getInputBlock();
    if (input.getNumChannels() == 0)
    {
        juce::FloatVectorOperations::clear (detector, m);
        return;
    }
    juce::FloatVectorOperations::copy (detector, input.getChannelPointer (0), m);
    if (input.getNumChannels() == 2)
    {
        juce::FloatVectorOperations::add (detector, input.getChannelPointer (1), m);
        juce::FloatVectorOperations::multiply (detector, 0.707f, m);
    }
}

void QoEnvfEngine::delayDetectorInput (int m) noexcept
{
    // at no delay the line rests, keeping the input from before
    if (detectorDelay.getDelay() > 0.0f)
        detectorDelay.process (0, workBuffer.getWritePointer (0), m);
}

void QoEnvfEngine::handleParamMod (const EnvfData& record) noexcept
{
    const float gain = limitedControl (record.inGain.value + modulationOf (record.inGain));
    const float delay = juce::jlimit (0.0f, 0.9999999f, record.delay.value + modulationOf (record.delay));
    const float rise = limitedControl (record.rise.value + modulationOf (record.rise));
    const float fall = limitedControl (record.fall.value + modulationOf (record.fall));

    // takes effect from the next block; below 8 kHz the one-second line limits it
    detectorDelay.setDelay (delay * clampedRate);
    follower.setAtkTime (sharedTable->processSample (SharedTable::attackTime, rise));
    follower.setRelTime (sharedTable->processSample (SharedTable::releaseTime, fall));
    follower.setGainDB (48.0f * gain - 24.0f);
}

void QoEnvfEngine::applyMeanSquare (int m) noexcept
{
    float* detector = workBuffer.getWritePointer (0);
    // a non-finite input sample counts as silence, so it cannot stick in the state
    const auto signBit = _mm_set1_ps (-0.0f);
    const auto largest = _mm_set1_ps (std::numeric_limits<float>::max());
    int i = 0;
    for (; i + 4 <= m; i += 4)
    {
        const auto x = _mm_loadu_ps (detector + i);
        const auto finite = _mm_and_ps (x, _mm_cmple_ps (_mm_andnot_ps (signBit, x), largest));
        _mm_storeu_ps (detector + i, _mm_mul_ps (finite, finite));
    }
    for (; i < m; ++i)
        detector[i] = std::isfinite (detector[i]) ? detector[i] * detector[i] : 0.0f;

    const float state = meanSquareRun.run (detector, m, meanSquare);
    meanSquare = (state >= -1.0e-8f && state <= 1.0e-8f) ? 0.0f : state;

    // a mean of squares cannot fall below 0; the limit keeps rounding from making a NaN
    for (i = 0; i + 4 <= m; i += 4)
        _mm_storeu_ps (detector + i, _mm_sqrt_ps (_mm_max_ps (_mm_loadu_ps (detector + i), _mm_setzero_ps())));
    for (; i < m; ++i)
        detector[i] = std::sqrt (juce::jmax (detector[i], 0.0f));
}

int QoEnvfEngine::maxBlockSamples() const noexcept
{
    return workBuffer.getNumSamples();
}

bool QoEnvfEngine::isPowered() const noexcept
{
    return modData.envfData[(size_t) index].power;
}

void QoEnvfEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                                juce::dsp::AudioBlock<float>& channel, int m) noexcept
{
    const auto& record = modData.envfData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    readDetectorInput (context, record.sidechain, m);
    delayDetectorInput (m);
    handleParamMod (record);
    applyMeanSquare (m);

    juce::dsp::AudioBlock<float> detectorBlock (workBuffer);
    follower.processBlock (detectorBlock, channel, 1, m);

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, m);
}

void QoEnvfEngine::updateDispSig()
{
    modData.envfData[(size_t) index].dispLevel = juce::jlimit (0.0f, 1.0f, follower.getEnvelope());
}
