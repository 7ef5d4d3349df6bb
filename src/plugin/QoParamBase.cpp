/*
 * Builds the host parameter layout from the parameter profile and fills the five state trees with
 * their defaults. It also reads and writes parameter values by index, wraps the undo manager,
 * merges trees and turns version strings into numbers. Every index-based accessor looks its
 * parameter up through paramIdList, which only preparePlugin fills, so preparePlugin must run
 * before any of them.
 */
#include "plugin/QoParamBase.h"

#include "plugin/QOVantorAudioProcessor.h"
#include "plugin/QoStateTreeDefaults.h"

#include <algorithm>
#include <cmath>

QoParamBase::QoParamBase (QOVantorAudioProcessor& processor)
    : valueTreeState (processor, nullptr, "QOVANTORFREE", createParameterLayout()),
      gestureUndo (processor.getParameters(), undoManager, undoSteps)
{
    undoManager.clearUndoHistory();
}

juce::AudioProcessorValueTreeState::ParameterLayout QoParamBase::createParameterLayout()
{
    using Parameter = juce::AudioProcessorValueTreeState::Parameter;
    using Attributes = juce::AudioProcessorValueTreeStateParameterAttributes;

    auto contains = [] (const std::vector<int>& list, int i) { return std::find (list.begin(), list.end(), i) != list.end(); };

    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
    {
        // A parameter is automatable unless its index is in nonAutomatableIdx, and discrete only
        // if its index is in discreteIdx.
        const auto attributes = Attributes()
                                    .withStringFromValueFunction (paramProfile.valueToTextFuncs[(size_t) i])
                                    .withLabel (paramProfile.getParamSuffix (i))
                                    .withAutomatable (! contains (paramProfile.nonAutomatableIdx, i))
                                    .withDiscrete (contains (paramProfile.discreteIdx, i));
        group->addChild (std::make_unique<Parameter> (juce::ParameterID { paramProfile.getParamID (i), 1 },
                                                      paramProfile.getParamName (i),
                                                      paramProfile.getValRange (i),
                                                      paramProfile.getDefVal (i),
                                                      attributes));
    }
    return { std::move (group) };
}

void QoParamBase::preparePlugin()
{
    paramIdList.clear();
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
    {
        const auto id = paramProfile.getParamID (i);
        valueTreeState.addParameterListener (id, this);
        paramIdList.add (id);
        // Each listener is primed as if its parameter had just taken its default value.
        parameterChanged (id, paramProfile.getDefVal (i));
    }

    // Any earlier content of the five trees is replaced, not merged.
    mainTree = QoStateTreeDefaults::makeMainTree();
    filterMainTree = QoStateTreeDefaults::makeFilterMainTree();
    modMainTree = QoStateTreeDefaults::makeModMainTree();
    fxMainTree = QoStateTreeDefaults::makeFxMainTree();
    trigSeqTree = QoStateTreeDefaults::makeTrigSeqTree();
}

void QoParamBase::undo()
{
    if (! undoManager.canUndo())
        return;
    undoManager.undo();
    updateUndoRedoValues();
}

void QoParamBase::redo()
{
    if (! undoManager.canRedo())
        return;
    undoManager.redo();
    updateUndoRedoValues();
}

void QoParamBase::updateUndoRedoValues()
{
    // These Values hold bools; the editor follows them.
    canUndoValue = undoManager.canUndo();
    canRedoValue = undoManager.canRedo();
}

juce::RangedAudioParameter& QoParamBase::parameterAt (int index) const
{
    // The index must be within paramIdList.
    return *valueTreeState.getParameter (paramIdList[index]);
}

void QoParamBase::getValueFromValueTree (float& value, int index) const
{
    value = valueTreeState.getRawParameterValue (paramIdList[index])->load();
}

void QoParamBase::setValueToValueTree (int index, float plainValue)
{
    // A non-finite value would reach the host and the audio thread as NaN.
    if (! std::isfinite (plainValue))
        return;
    auto& parameter = parameterAt (index);
    // The host takes normalised values, so the plain value goes through the parameter's range: on
    // a linear 0 to 10 range, 2.5 becomes 0.25.
    parameter.setValueNotifyingHost (parameter.getNormalisableRange().convertTo0to1 (plainValue));
}

void QoParamBase::getRawValueFromValueTree (float& value, int index)
{
    auto stored = valueTreeState.getParameterAsValue (paramIdList[index]);
    // Despite the name, this yields the normalised value: the stored plain value is parsed from
    // its string form, then mapped to 0 to 1.
    value = parameterAt (index).getNormalisableRange().convertTo0to1 (stored.toString().getFloatValue());
}

float QoParamBase::getParamInitialValue (int index) const
{
    return parameterAt (index).getDefaultValue();
}

void QoParamBase::initializeAllParamValues()
{
    // paramLock is held for the whole loop.
    const juce::ScopedLock lock (paramLock);
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
        setValueToValueTree (i, paramProfile.getDefVal (i));
}

void QoParamBase::setUiStateToValueTree (juce::String name, int value)
{
    valueTreeState.state.setProperty (name, value, nullptr);
}

// Only properties the destination already has are copied, and children are matched by type and
// merged recursively. Anything found only in the source is ignored, and no undo step is recorded.
void QoParamBase::syncValueTreeNotifyListeners (const juce::ValueTree& source, juce::ValueTree& destination)
{
    if (! source.isValid() || ! destination.isValid())
        return;

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        if (destination.hasProperty (name))
            destination.setProperty (name, source.getProperty (name), nullptr);
    }

    for (const auto& sourceChild : source)
        if (auto destinationChild = destination.getChildWithName (sourceChild.getType()); destinationChild.isValid())
            syncValueTreeNotifyListeners (sourceChild, destinationChild);
}

double QoParamBase::getVersionFromString (const juce::String& version)
{
    juce::StringArray tokens;
    tokens.addTokens (version, ".", "\"");

    // Each digit of the last token moves it one decimal further right: "1.2.3" -> 1.23.
    auto scaledByLength = [] (const juce::String& token)
    {
        constexpr double ln10 = 2.302585092994046;
        // The token is scaled by ten to the power of minus (length + 1), with the length at least
        // 1: "3" gives 0.03 and "12" gives 0.012.
        return token.getDoubleValue() * std::exp (-(std::max (token.length(), 1) + 1) * ln10);
    };

    // "1.1.0" gives 0.1 + 0 + 1 = 1.1.
    if (tokens.size() == 3)
        return (0.1 * tokens[1].getDoubleValue() + scaledByLength (tokens[2])) + tokens[0].getDoubleValue();
    // "2.5" gives 2 + 0.05 = 2.05.
    if (tokens.size() == 2)
        return tokens[0].getDoubleValue() + scaledByLength (tokens[1]);
    // Any other token count, an empty string included, yields 1.0.
    return 1.0;
}
