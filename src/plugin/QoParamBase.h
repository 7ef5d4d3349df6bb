#pragma once

#include "plugin/QoParamGestureUndo.h"
#include "plugin/QoVantor_ParamProfile.h"

class QOVantorAudioProcessor;

/** The parameter model: the 25 host parameters in a value-tree state, the one undo
    manager every editor edit goes through, the five state trees and the undo/redo
    availability that the editor follows. */
class QoParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    explicit QoParamBase (QOVantorAudioProcessor& processor);
    ~QoParamBase() override = default;

    void timerCallback (int) override {}
    virtual void initUnitParams (int, int) {}

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void preparePlugin();

    void undo();
    void redo();
    void updateUndoRedoValues();
    void setNewTransaction() { undoManager.beginNewTransaction(); }
    [[nodiscard]] bool isUndoReady() const { return undoManager.canUndo(); }
    [[nodiscard]] bool isRedoReady() const { return undoManager.canRedo(); }

    void getValueFromValueTree (float& value, int index) const;
    void setValueToValueTree (int index, float plainValue);
    void getRawValueFromValueTree (float& value, int index);
    [[nodiscard]] float getParamInitialValue (int index) const;
    void initializeAllParamValues();
    void setUiStateToValueTree (juce::String name, int value);

    static void syncValueTreeNotifyListeners (const juce::ValueTree& source, juce::ValueTree& destination);
    static double getVersionFromString (const juce::String& version);

    void createParamTree() {}
    void makeMyParamState() {}

    QoVantor_ParamProfile paramProfile;
    juce::AudioProcessorValueTreeState valueTreeState;
    juce::UndoManager undoManager { 30000, 30 };
    QoUndoSteps undoSteps { undoManager };
    // The value-tree state keeps no history: this records the editor's own edits of the
    // host parameters, and only those.
    QoParamGestureUndo gestureUndo;
    juce::ValueTree mainTree, filterMainTree, modMainTree, fxMainTree, trigSeqTree;
    juce::Value canUndoValue, canRedoValue;
    juce::StringArray paramIdList;
    const juce::String stateType { "QOVANTORFREE" };

private:
    juce::RangedAudioParameter& parameterAt (int index) const;

    juce::CriticalSection paramLock;
};
