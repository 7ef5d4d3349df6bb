#include "engine/mod/QoMacroEngine.h"

#include <algorithm>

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
    if (! record.macroOn)
    {
        std::fill_n (data, m, 0.0f);
        return true;
    }
    const int mode = record.mode;
    const bool bipolar = record.bipolar;
    // the bipolar shift joins the fill of a value at rest (v + -0.5 is v - 0.5 to the bit)
    const float shift = bipolar ? -0.5f : 0.0f;
    float value = 0.0f;
    if (mode == continuous)
    {
        smoother.setTarget (limitedControl (record.knobValue.value + modulationOf (record.knobValue)));
        if (smoother.isRamping())
        {
            smoother.fill (data, m);
            if (bipolar)
                juce::FloatVectorOperations::add (data, shift, m);
            return true;
        }
        value = smoother.getTarget();
    }
    else if (mode == switched)
    {
        const float switchLevel = juce::jlimit (0.0f, 1.0f, record.buttonValue.value + modulationOf (record.buttonValue));
        value = switchLevel >= 0.5f ? 1.0f : 0.0f;
    }
    else
    {
        return false; // the channel keeps its held value
    }

    std::fill_n (data, m, bipolar ? value + shift : value);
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

    const auto* records = modData.macroData.data() + firstRecord;
    for (int j = 0; j < numMacros; ++j)
    {
        float* data = unitChannels.getChannelPointer ((size_t) j);
        if (! processMacro (records[j], macroSmoothers[(size_t) j], data, m))
            continue;
        written[numWritten++] = data;
    }

    if (laneActive (lane) && numWritten > 0)
    {
        juce::dsp::AudioBlock<float> gated (written.data(), numWritten, (size_t) m);
        processCtrlSq (gated, true, lane, m);
    }
}
