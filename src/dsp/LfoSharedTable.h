#pragma once

#include "dsp/qoWavetableHandler.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** 128-point tables of the eight LFO wave shapes over the phase [0, 1], for the LFO
    wave display. One instance per process, through juce::SharedResourcePointer. */
class LfoSharedTable
{
public:
    LfoSharedTable();

    [[nodiscard]] const juce::dsp::LookupTableTransform<float>& getWave (int index) const noexcept
    {
        return waves[(size_t) index];
    }

private:
    juce::SharedResourcePointer<qoWavetableHandler> waveHandler;
    std::array<juce::dsp::LookupTableTransform<float>, qoWavetableHandler::numWaves> waves;
};
