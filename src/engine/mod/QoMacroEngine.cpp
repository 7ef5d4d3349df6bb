/*
 * Writes up to four macro channels per unit each block. A continuous macro follows its knob
 * through a linear ramp, a switched one gives 0 or 1 from its button, and one that is off gives 0.
 * The unit's first record holds the count and the lane for all of them. Only the channels actually
 * written go through the lane gate; a channel in neither mode keeps its held value.
 */
#include "engine/mod/QoMacroEngine.h"

#include "dsp/QoFastMath.h"

void QoMacroEngine::restart()
{
    prepareSliders();
    for (auto& smoother : macroSmoothers)
    {
        smoother.setCurrentAndTarget (0.0f);
        smoother.setRampLength (rampLengthAt (spec.sampleRate));
    }
}

void QoMacroEngine::reset()
{
    for (auto& smoother : macroSmoothers)
        smoother.skipToTarget();
    resetSliders();
}

bool QoMacroEngine::processMovingMacro (const MacroData& record, QoLinearRamp& smoother, float* data, int m) noexcept
{
    if (record.mode == continuous)
    {
        smoother.fill (data, m);
        if (record.bipolar)
            juce::FloatVectorOperations::add (data, -0.5f, m);
        return true;
    }
    if (record.mode != switched)
        return false; // the channel keeps its held value

    const float switchLevel = juce::jlimit (0.0f, 1.0f, controlOf (record.buttonValue));
    // A button at 0.49 gives 0, and one at 0.5 gives 1.
    const float value = switchLevel >= 0.5f ? 1.0f : 0.0f;
    // v + -0.5 is v - 0.5 to the bit
    QoFastMath::fill (data, m, record.bipolar ? value - 0.5f : value);
    return true;
}

void QoMacroEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                 juce::dsp::AudioBlock<float>& unitChannels, int m) noexcept
{
    // Four records per unit: unit 2 reads records 8 to 11.
    const size_t firstRecord = (size_t) (macrosPerUnit * index);
    const auto& unitRecord = modData.macroData[firstRecord];
    const int macroCount = unitRecord.macroCount;
    if (macroCount < 0)
        return;

    // a count beyond the unit's four macros (hand-edited state) runs all four
    const int numMacros = juce::jmin (macroCount + 1, macrosPerUnit);
    const int lane = unitRecord.ctrlSeqTrack;
    std::array<float*, macrosPerUnit> written {};
    size_t numWritten = 0;

    const auto* records = modData.macroData.data() + firstRecord;
    for (int j = 0; j < numMacros; ++j)
    {
        const auto& record = records[j];
        auto& smoother = macroSmoothers[(size_t) j];
        float* data = unitChannels.getChannelPointer ((size_t) j);
        // Inline for a macro that is off or holds its knob's value; the others out of line.
        float value = 0.0f;
        if (record.macroOn)
        {
            const bool continuousMode = record.mode == continuous;
            if (continuousMode)
                smoother.setTarget (limitedControl (controlOf (record.knobValue)));
            // A continuous macro at rest skips the ramp and fills its target. When bipolar, a knob
            // at 0.75 gives 0.25.
            if (! continuousMode || smoother.isRamping())
            {
                if (processMovingMacro (record, smoother, data, m))
                    written[numWritten++] = data;
                continue;
            }
            value = record.bipolar ? smoother.getTarget() - 0.5f : smoother.getTarget();
        }
        QoFastMath::fill (data, m, value);
        written[numWritten++] = data;
    }

    // The gate gets a block of just the written channels, so held ones pass ungated.
    if (laneActive (lane) && numWritten > 0)
    {
        juce::dsp::AudioBlock<float> gated (written.data(), numWritten, (size_t) m);
        processCtrlSq (gated, true, lane, m);
    }
}
