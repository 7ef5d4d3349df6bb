#include "engine/mod/QoMacroEngine.h"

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

bool QoMacroEngine::processMacro (const MacroData& record, QoLinearRamp& smoother, float* data, int m) noexcept
{
    const int mode = record.mode;
    if (mode == continuous)
    {
        smoother.setTarget (limitedControl (record.knobValue.value + modulationOf (record.knobValue)));
        smoother.fill (data, m);
    }
    else if (mode == switched)
    {
        const float switchLevel = juce::jlimit (0.0f, 1.0f, record.buttonValue.value + modulationOf (record.buttonValue));
        juce::FloatVectorOperations::fill (data, switchLevel >= 0.5f ? 1.0f : 0.0f, m);
    }
    else
    {
        return false; // the channel keeps its held value
    }

    if (record.bipolar)
        juce::FloatVectorOperations::add (data, -0.5f, m);
    return true;
}

void QoMacroEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                 juce::dsp::AudioBlock<float>& unitChannels, int m) noexcept
{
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

    for (int j = 0; j < numMacros; ++j)
    {
        const auto& record = modData.macroData[firstRecord + (size_t) j];
        float* data = unitChannels.getChannelPointer ((size_t) j);
        if (! record.macroOn)
            juce::FloatVectorOperations::clear (data, m);
        else if (! processMacro (record, macroSmoothers[(size_t) j], data, m))
            continue;
        written[numWritten++] = data;
    }

    if (laneActive (lane) && numWritten > 0)
    {
        juce::dsp::AudioBlock<float> gated (written.data(), numWritten, (size_t) m);
        processCtrlSq (gated, true, lane, m);
    }
}
