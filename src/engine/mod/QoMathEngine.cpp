#include "engine/mod/QoMathEngine.h"

void QoMathEngine::restart()
{
    smoother.prepare (spec);
    prepareSliders();
    reset();
}

void QoMathEngine::reset()
{
    smoother.reset();
    resetSliders();
}

const float* QoMathEngine::operandChannel (int source) const noexcept
{
    // a source beyond the 56 channels (hand-edited state) counts as none
    if (source < 1 || source > (int) modSigBlock.getNumChannels())
        return nullptr;
    return modSigBlock.getChannelPointer ((size_t) source - 1);
}

void QoMathEngine::combine (float* result, const float* operand, int operation, float amount, int m) noexcept
{
    switch (operation)
    {
        case add:
            juce::FloatVectorOperations::addWithMultiply (result, operand, amount, m);
            break;
        case subtract:
            juce::FloatVectorOperations::addWithMultiply (result, operand, -amount, m);
            break;
        case multiply:
            for (int i = 0; i < m; ++i)
                result[i] *= amount * operand[i];
            break;
        default:
            break; // unknown operation: the operand is left out
    }
}

bool QoMathEngine::isPowered() const noexcept
{
    return modData.mathData[(size_t) index].power;
}

void QoMathEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                juce::dsp::AudioBlock<float>& channel, int m) noexcept
{
    const auto& record = modData.mathData[(size_t) index];
    float* result = channel.getChannelPointer (0);

    const int lane = record.ctrlSeqTrack;
    if (const float* first = operandChannel (record.source1))
        juce::FloatVectorOperations::copyWithMultiply (result, first, record.srcLevel1, m);
    else
        juce::FloatVectorOperations::clear (result, m);

    if (const float* second = operandChannel (record.source2))
        combine (result, second, record.op1, record.srcLevel2, m);
    if (const float* third = operandChannel (record.source3))
        combine (result, third, record.op2, record.srcLevel3, m);

    juce::FloatVectorOperations::clip (result, result, -1.0f, 1.0f, m);

    smoother.setSmthTimeSec (smoothingTimeOf (limitedControl ((float) record.smooth.value)));
    if (smoother.isActive())
        smoother.process (channel, m);

    const float outputLevel = record.level.value;
    if (outputLevel < 1.0f)
        juce::FloatVectorOperations::multiply (result, outputLevel, m);

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, m);
}
