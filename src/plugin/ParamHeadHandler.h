#pragma once

#include "data/ModId.h"

#include <JuceHeader.h>

#include <array>

/** The shared table of property-ID heads: the text that begins every property ID of a
    modulation unit (by ModId 0..55) or of a rack unit (by FxId 0..41). One instance per
    process, held through juce::SharedResourcePointer. */
class ParamHeadHandler
{
public:
    static constexpr int numModHeads = ModIds::numSources;
    static constexpr int numFxHeads = 42;

    ParamHeadHandler();

    // Both getters throw std::out_of_range for an identifier outside the table.
    [[nodiscard]] juce::String getModParamHead (int modId) const;
    [[nodiscard]] juce::String getFxParamHead (int fxId) const;
    [[nodiscard]] int getIndexFromModPrmHead (juce::String head) const;
    [[nodiscard]] int getIndexFromFxPrmHead (juce::String head) const;

private:
    std::array<juce::String, numModHeads> modParamHeads;
    std::array<juce::String, numFxHeads> fxParamHeads;
};
