#include "dsp/QoSimdPhasor.h"

#include "dsp/QoRampKernel.h"

#include <cmath>

namespace
{
double wrapped (double x) noexcept
{
    return x - std::floor (x);
}
} // namespace

void QoSimdPhasor::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = std::max ((float) spec.sampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    rampLength = (int) ((double) sampleRate * 0.005);
    samplesPerBeat = 60.0f * sampleRate / bpm;
    prepared = true;
    reset();
}

void QoSimdPhasor::reset() noexcept
{
    phase = 0.0;
    rampSamplesLeft = 0;
    currentIncrement = targetIncrement;
    clearRegisters();
    oneShotDone = false;
}

void QoSimdPhasor::clearRegisters() noexcept
{
    laneRegister.fill (0.0f);
    stepVector.fill (0.0f);
}

void QoSimdPhasor::processVector (float* out, int numSamples) noexcept
{
    // built in registers: the kernels' first group never waits on a store of its start
    const auto inc = targetIncrement;
    const auto steps = _mm_mul_ps (_mm_set1_ps (inc), _mm_setr_ps (1.0f, 2.0f, 3.0f, 4.0f));
    const auto start = _mm_set1_ps ((float) phase);

    const auto numGroups = numSamples / 4;
    auto* tail = out + 4 * numGroups;
    const auto numTail = numSamples - 4 * numGroups;
    // Sample k of the block (from 1) lies k increments past the block's start phase; the
    // start phase itself moves on in double, so no rounding builds up from block to block.
    const auto startPhase = phase;
    const auto phaseAt = [startPhase, inc] (int k) { return startPhase + (double) k * (double) inc; };
    const auto endPhase = phaseAt (numSamples);
    __m128 lanes;

    if (oneShot)
    {
        lanes = qo::ramp::writeCappedGroups (out, numGroups, start, steps, oneShotCeiling);
        for (int i = 0; i < numTail; ++i)
            tail[i] = (float) std::min (phaseAt (4 * numGroups + i + 1), (double) oneShotCeiling);
        if (endPhase >= (double) oneShotCeiling)
            oneShotDone = true;
        phase = std::min (endPhase, (double) oneShotCeiling);
    }
    else if (phaseOffset == 0.0f)
    {
        // most blocks of a slow ramp never reach 1: the margin covers a float sum's rounding
        const bool staysBelowOne = (double) (float) phase + (double) numGroups * (4.0 * (double) inc + 1.0e-6) < 1.0;
        lanes = staysBelowOne ? qo::ramp::writeRisingGroups (out, numGroups, start, steps)
                              : qo::ramp::writeWrappedGroups (out, numGroups, start, steps);
        for (int i = 0; i < numTail; ++i)
            tail[i] = (float) wrapped (phaseAt (4 * numGroups + i + 1));
        // whole groups that stay below 1 end below it (the margin is far above the double's
        // distance from the float start), where the wrap changes nothing
        phase = staysBelowOne && numTail == 0 && endPhase >= 0.0 ? endPhase : wrapped (endPhase);
    }
    else
    {
        lanes = qo::ramp::writeOffsetGroups (out, numGroups, start, steps, phaseOffset);
        for (int i = 0; i < numTail; ++i)
            tail[i] = (float) wrapped (phaseAt (4 * numGroups + i + 1) + (double) phaseOffset);
        phase = wrapped (endPhase);
    }
    _mm_store_ps (laneRegister.data(), lanes);
    _mm_store_ps (stepVector.data(), steps);
}

float QoSimdPhasor::lastValueOf (int numSamples) const noexcept
{
    jassert (numSamples > 0 && ! oneShot && rampSamplesLeft <= 0);
    const auto inc = targetIncrement;
    const auto numGroups = numSamples / 4;
    if (numSamples > 4 * numGroups)
    {
        // the tail's last sample, in double as processVector writes it
        return (float) wrapped (phase + (double) numSamples * (double) inc + (double) phaseOffset);
    }

    // The last lane of the last group: each group's last lane is the one before it plus
    // four increments (the kernels' float sums, one lane at a time), wrapped where they wrap.
    const auto groupStep = inc * 4.0f;
    auto lastLane = (float) phase;
    const bool staysBelowOne = phaseOffset == 0.0f
                               && (double) lastLane + (double) numGroups * (4.0 * (double) inc + 1.0e-6) < 1.0;
    if (staysBelowOne)
    {
        for (int g = 0; g < numGroups; ++g)
            lastLane += groupStep;
        return lastLane;
    }
    const auto wrapOnce = [] (float x) { return x > 1.0f ? x - 1.0f : x; };
    for (int g = 0; g < numGroups; ++g)
        lastLane = wrapOnce (lastLane + groupStep);
    return phaseOffset == 0.0f ? lastLane : wrapOnce (lastLane + phaseOffset);
}

float QoSimdPhasor::nextIncrement() noexcept
{
    if (rampSamplesLeft <= 0)
        return targetIncrement;

    if (--rampSamplesLeft == 0)
        currentIncrement = targetIncrement;
    else
        currentIncrement += rampStep;
    return currentIncrement;
}

void QoSimdPhasor::processGliding (float* out, int numSamples) noexcept
{
    if (oneShot)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            phase = std::min (phase + (double) nextIncrement(), (double) oneShotCeiling);
            out[i] = (float) phase;
        }
        return;
    }

    // Sample k of the block (from 1) lies d(k) past the start phase. While the glide runs
    // the increment grows by rampStep a sample, so d(k) = k c + s k (k + 1) / 2; the glide's
    // last sample takes the target, and so does every sample after it. The block's
    // distances are small, so four lanes of float keep them to about 1e-9; the phase that
    // carries on to the next block is summed in double.
    const auto gliding = rampSamplesLeft - 1; // samples that still add c + k s
    const auto base = _mm_set1_ps ((float) wrapped (phase + (double) phaseOffset));
    const auto cs = _mm_set1_ps (currentIncrement);
    const auto halfSteps = _mm_set1_ps ((float) (0.5 * (double) rampStep));
    const auto one = _mm_set1_ps (1.0f);
    const auto four = _mm_set1_ps (4.0f);
    const auto writeGroup = [out, base, one] (int i, __m128 distance)
    {
        const auto position = _mm_add_ps (base, distance);
        // floor: truncation, one less where that rounded a negative position up
        auto whole = _mm_cvtepi32_ps (_mm_cvttps_epi32 (position));
        whole = _mm_sub_ps (whole, _mm_and_ps (_mm_cmpgt_ps (whole, position), one));
        _mm_storeu_ps (out + i, _mm_sub_ps (position, whole));
    };
    const auto rampOf = [cs, halfSteps, one] (__m128 k) { return _mm_mul_ps (k, _mm_add_ps (cs, _mm_mul_ps (halfSteps, _mm_add_ps (k, one)))); };
    auto k = _mm_setr_ps (1.0f, 2.0f, 3.0f, 4.0f);
    int i = 0;

    // Groups that lie wholly inside the glide need no choice between the two laws. Where
    // the last of them moves forwards, so does every one (c + s (k + 1) / 2 is monotonic
    // in k, and so is its rounding), and truncation is the floor of each position.
    const auto rampEnd = std::min (numSamples, gliding);
    const auto lastRampK = (float) (4 * (rampEnd / 4));
    const bool forwards = currentIncrement >= 0.0f
                          && currentIncrement + (float) (0.5 * (double) rampStep) * (lastRampK + 1.0f) >= 0.0f;
    if (forwards)
    {
        for (; i + 4 <= rampEnd; i += 4)
        {
            const auto position = _mm_add_ps (base, rampOf (k));
            _mm_storeu_ps (out + i, _mm_sub_ps (position, _mm_cvtepi32_ps (_mm_cvttps_epi32 (position))));
            k = _mm_add_ps (k, four);
        }
    }
    for (; i + 4 <= rampEnd; i += 4)
    {
        writeGroup (i, rampOf (k));
        k = _mm_add_ps (k, four);
    }
    if (i + 4 <= numSamples)
    {
        const auto glidingEnds = _mm_set1_ps ((float) gliding);
        const auto afterGlide = _mm_set1_ps ((float) glideDistance (gliding));
        const auto targets = _mm_set1_ps (targetIncrement);
        for (; i + 4 <= numSamples; i += 4)
        {
            const auto steady = _mm_add_ps (afterGlide, _mm_mul_ps (_mm_sub_ps (k, glidingEnds), targets));
            writeGroup (i, QoFastMath::select (_mm_cmpgt_ps (k, glidingEnds), steady, rampOf (k)));
            k = _mm_add_ps (k, four);
        }
    }
    for (; i < numSamples; ++i)
        out[i] = (float) wrapped (phase + (double) phaseOffset + glideDistance (i + 1));

    finishGlide (numSamples);
}

double QoSimdPhasor::glideDistance (int k) const noexcept
{
    // the increment grows by rampStep a sample until the glide's last sample, which takes the target
    const auto c = (double) currentIncrement;
    const auto halfStep = 0.5 * (double) rampStep;
    const auto gliding = (double) (rampSamplesLeft - 1);
    const auto steps = (double) k;
    return steps <= gliding ? steps * (c + halfStep * (steps + 1.0))
                            : gliding * (c + halfStep * (gliding + 1.0)) + (steps - gliding) * (double) targetIncrement;
}

void QoSimdPhasor::finishGlide (int numSamples) noexcept
{
    phase = wrapped (phase + glideDistance (numSamples));
    rampSamplesLeft = std::max (0, rampSamplesLeft - numSamples);
    currentIncrement = rampSamplesLeft == 0 ? targetIncrement : currentIncrement + (float) numSamples * rampStep;
}

void QoSimdPhasor::advance (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    if (rampSamplesLeft > 0)
    {
        if (! oneShot)
        {
            finishGlide (numSamples);
            return;
        }
        for (int i = 0; i < numSamples; ++i)
            phase = std::min (phase + (double) nextIncrement(), (double) oneShotCeiling);
        return;
    }
    const auto inc = targetIncrement;
    _mm_store_ps (stepVector.data(), _mm_mul_ps (_mm_set1_ps (inc), _mm_setr_ps (1.0f, 2.0f, 3.0f, 4.0f)));
    const auto endPhase = phase + (double) numSamples * (double) inc;
    if (! oneShot)
    {
        phase = wrapped (endPhase);
        return;
    }
    if (endPhase >= (double) oneShotCeiling)
        oneShotDone = true;
    phase = std::min (endPhase, (double) oneShotCeiling);
}
