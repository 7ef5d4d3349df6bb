#include "engine/mod/QoMathEngine.h"

#include "dsp/QoFastMath.h"

namespace
{
// How an operand enters the running result; subtraction adds the negated amount.
enum class Combine
{
    none,
    add,
    multiply
};

struct Operand
{
    const float* samples; // null where the operand is the running result itself
    float amount;
};

// Four samples of an operand read from its channel (not the running result).
template <Combine combine>
__m128 combined (__m128 result, const Operand& operand, int i) noexcept
{
    if constexpr (combine == Combine::none)
        return result;
    const auto amount = _mm_set1_ps (operand.amount);
    const auto samples = _mm_loadu_ps (operand.samples + i);
    if constexpr (combine == Combine::add)
        return _mm_add_ps (result, _mm_mul_ps (samples, amount));
    else
        return _mm_mul_ps (result, _mm_mul_ps (amount, samples));
}

template <Combine combine>
float combined (float result, const Operand& operand, int i) noexcept
{
    if constexpr (combine == Combine::none)
        return result;
    const auto sample = operand.samples != nullptr ? operand.samples[i] : result;
    if constexpr (combine == Combine::add)
        return result + sample * operand.amount;
    else
        return result * (operand.amount * sample);
}

// QoFastMath::clamp on one value, to the bit: a NaN becomes hi.
float clamped (float x, float lo, float hi) noexcept
{
    const auto capped = x < hi ? x : hi;
    return capped > lo ? capped : lo;
}

// One pass over the block: operand 1 times its amount, operands 2 and 3 combined in, the
// result limited to +-1 and times the gain. A first operand of null is silence. Four samples
// at a time while every operand reads a channel; an operand that is the running result
// itself (the unit's own channel, rare) takes the sample-by-sample path, the same sums.
template <Combine second, Combine third>
void combineRun (float* result, const float* first, float firstAmount, const Operand& op2, const Operand& op3,
                 bool readsResult, float gain, int numSamples) noexcept
{
    const auto amount = _mm_set1_ps (firstAmount);
    const auto lo = _mm_set1_ps (-1.0f), hi = _mm_set1_ps (1.0f), gains = _mm_set1_ps (gain);
    int i = 0;
    if (! readsResult)
        for (; i + 4 <= numSamples; i += 4)
        {
            auto r = first != nullptr ? _mm_mul_ps (_mm_loadu_ps (first + i), amount) : _mm_setzero_ps();
            r = combined<third> (combined<second> (r, op2, i), op3, i);
            _mm_storeu_ps (result + i, _mm_mul_ps (QoFastMath::clamp (r, lo, hi), gains));
        }
    for (; i < numSamples; ++i)
    {
        auto r = first != nullptr ? first[i] * firstAmount : 0.0f;
        r = combined<third> (combined<second> (r, op2, i), op3, i);
        result[i] = clamped (r, -1.0f, 1.0f) * gain;
    }
}

Combine combineOf (const float* operand, int operation) noexcept
{
    if (operand == nullptr)
        return Combine::none;
    switch (operation)
    {
        case QoMathEngine::add:
        case QoMathEngine::subtract: return Combine::add;
        case QoMathEngine::multiply: return Combine::multiply;
        default:                     return Combine::none; // unknown operation: the operand is left out
    }
}

template <Combine second>
void combineRun (Combine third, float* result, const float* first, float firstAmount, const Operand& op2,
                 const Operand& op3, float gain, int numSamples) noexcept
{
    // an operand that combines in without a channel of its own is the running result
    const bool readsResult = (second != Combine::none && op2.samples == nullptr)
                             || (third != Combine::none && op3.samples == nullptr);
    switch (third)
    {
        case Combine::none:     combineRun<second, Combine::none> (result, first, firstAmount, op2, op3, readsResult, gain, numSamples); break;
        case Combine::add:      combineRun<second, Combine::add> (result, first, firstAmount, op2, op3, readsResult, gain, numSamples); break;
        case Combine::multiply: combineRun<second, Combine::multiply> (result, first, firstAmount, op2, op3, readsResult, gain, numSamples); break;
    }
}
} // namespace

void QoMathEngine::restart()
{
    smoother.prepare (spec);
    smoothControl = std::numeric_limits<float>::quiet_NaN();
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

void QoMathEngine::updateSmoothingTime (float control) noexcept
{
    if (control == smoothControl)
        return;
    smoothControl = control;
    smoother.setSmthTimeSec (smoothingTimeOf (limitedControl (control)));
}

void QoMathEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                juce::dsp::AudioBlock<float>& channel, int m) noexcept
{
    const auto& record = modData.mathData[(size_t) index];
    float* result = channel.getChannelPointer (0);
    const int lane = record.ctrlSeqTrack;

    updateSmoothingTime (record.smooth.value);
    const bool smoothing = smoother.isActive();
    const float outputLevel = record.level.value;
    const bool scaled = outputLevel < 1.0f;

    // An operand 2 or 3 on the unit's own channel reads the running result.
    const auto operand = [result] (const float* samples, int operation, float amount) {
        return Operand { samples == result ? nullptr : samples, operation == subtract ? -amount : amount };
    };
    const float* second = operandChannel (record.source2);
    const float* third = operandChannel (record.source3);
    const auto op2 = operand (second, record.op1, record.srcLevel2);
    const auto op3 = operand (third, record.op2, record.srcLevel3);
    // the level joins the pass where no smoother runs between them
    const float gain = scaled && ! smoothing ? outputLevel : 1.0f;
    const auto run = [&] (auto second2) {
        combineRun<decltype (second2)::value> (combineOf (third, record.op2), result, operandChannel (record.source1),
                                               record.srcLevel1, op2, op3, gain, m);
    };
    switch (combineOf (second, record.op1))
    {
        case Combine::none:     run (std::integral_constant<Combine, Combine::none> {}); break;
        case Combine::add:      run (std::integral_constant<Combine, Combine::add> {}); break;
        case Combine::multiply: run (std::integral_constant<Combine, Combine::multiply> {}); break;
    }

    if (smoothing)
    {
        smoother.process (channel, m);
        if (scaled)
            juce::FloatVectorOperations::multiply (result, outputLevel, m);
    }

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, m);
}
