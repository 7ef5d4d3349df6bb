#pragma once

#include <JuceHeader.h>

#include <functional>
#include <vector>

/** The one table of the 25 host-automatable parameters: ID, name, unit suffix, range,
    default and display text per index. Built once; read only while the parameter tree
    is created and while defaults are routed. */
class QoVantor_ParamProfile
{
public:
    using ValueToText = std::function<juce::String (float value, int maximumLength)>;
    static constexpr int numParams = 25;

    QoVantor_ParamProfile();

    void makeMyParamProfiles();

    [[nodiscard]] juce::String getParamID (int index) const { return paramIDs[(size_t) index]; }
    [[nodiscard]] juce::String getParamName (int index) const { return paramNames[(size_t) index]; }
    [[nodiscard]] juce::String getParamLabel (int index) const { return paramNames[(size_t) index]; }
    [[nodiscard]] juce::String getParamSuffix (int index) const { return paramSuffixes[(size_t) index]; }
    [[nodiscard]] juce::NormalisableRange<float> getValRange (int index) const { return valRanges[(size_t) index]; }
    [[nodiscard]] float getDefVal (int index) const { return defVals[(size_t) index]; }
    [[nodiscard]] float getMinVal (int index) const { return valRanges[(size_t) index].start; }
    [[nodiscard]] float getMaxVal (int index) const { return valRanges[(size_t) index].end; }
    [[nodiscard]] int getParamIndexFromString (const juce::String& id) const;

    std::vector<ValueToText> valueToTextFuncs;
    std::vector<int> nonAutomatableIdx;
    std::vector<int> discreteIdx;

private:
    std::vector<juce::String> paramIDs;
    std::vector<juce::String> paramNames;
    std::vector<juce::String> paramSuffixes;
    std::vector<juce::NormalisableRange<float>> valRanges;
    std::vector<float> defVals;
};
