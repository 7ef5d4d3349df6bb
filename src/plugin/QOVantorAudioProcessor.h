#pragma once

#include "data/FilterEngineData.h"
#include "data/FxDataHandler.h"
#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "engine/MainEngine.h"
#include "plugin/AudioFifo.h"
#include "plugin/ChunkLoadReport.h"
#include "plugin/PluginSettingState.h"
#include "plugin/QoParamAttacher.h"
#include "plugin/QoParamBase.h"

#include <vector>

/** The audio component the VST3 wrapper creates: declares the buses, owns the parameter
    model, the settings, the data handlers, the shared blocks and the main engine, and
    enters every audio block. */
class QOVantorAudioProcessor : public juce::AudioProcessor,
                               public QoParamBase,
                               public PluginSettingState,
                               public ChunkLoadReport
{
public:
    static constexpr int numModChannels = ModIds::numSources;
    static constexpr float outputLimit = 20.0f;

    QOVantorAudioProcessor();
    ~QOVantorAudioProcessor() override;

    const juce::String getName() const override { return "QO-Vantor free"; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return std::numeric_limits<double>::infinity(); }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** The one program carries the current preset's name. */
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    [[nodiscard]] bool lastChunkLoaded() const noexcept override { return chunkLoaded; }
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback (int timerID) override;
    void setPresetName (juce::String name) override;
    [[nodiscard]] bool checkActiveStateOfModUnit (ModId id) const;
    [[nodiscard]] bool getModSrcPolarity (int index) const;

    // The state document: one XML root "QOVANTORFREE" with the version, the preset name,
    // the 25 parameter values and the five state trees. Host chunks, main presets and
    // the text form share it. A load whose heaviest save would pass the state's limit is
    // refused whole (false): nothing changes.
    void saveStateToXML (juce::XmlElement& root, juce::String);
    bool loadStateFromXML (juce::XmlElement* root, bool, juce::String newPresetName);
    void getStateAsText (juce::String& text);
    void setStateFromText (const juce::String& text);
    juce::XmlElement getXmlStateForSaveingPreset (juce::String name);
    juce::ValueTree& getValueTreeStateSavingPreset() { return valueTreeState.state; }

    // Adds the main filter's current values to a unit-preset tree.
    void getMainFilterStatesForSavingPreset (juce::ValueTree tree);

    // Copies control-sequencer snapshot `from` onto snapshot `to` (indices from 0).
    void copyPasteCtrlSeqSnapshot (int from, int to);

    // Hosts whose beat positions the engine's clock treats specially.
    static bool isSteinbergOrLogic (juce::PluginHostType::HostType host);

    [[nodiscard]] const juce::dsp::ProcessSpec& getProcessSpec() const { return processSpec; }
    [[nodiscard]] const juce::dsp::AudioBlock<float>& getModSigBlock() const { return modSigBlock; }
    [[nodiscard]] const juce::dsp::AudioBlock<float>& getSidechainBlock() const { return sidechainBlock; }
    // The editor's scope drains it: reading moves the read position.
    [[nodiscard]] AudioFifo& getAudioFifo() { return audioFifo; }
    [[nodiscard]] const std::vector<ModId>& getActiveModUnits() const { return activeModUnits; }
    [[nodiscard]] juce::Value getPolarityChangedValue() const { return polarityChangedValue; }
    [[nodiscard]] juce::Value getUnitListChangedValue() const { return unitListChangedValue; }
    [[nodiscard]] QoParamAttacher& getParamAttacher() { return paramAttacher; }

    [[nodiscard]] const MainEngine& getMainEngine() const { return *mainEngine; }
    FilterEngineData& getFilterData() { return filterData; }
    ModDataHandler& getModData() { return modData; }
    FxDataHandler& getFxData() { return fxData; }
    GateCtrlSeqData& getSeqData() { return seqData; }

private:
    void processSlice (juce::dsp::AudioBlock<float> output, const juce::AudioBuffer<float>& sidechain,
                       int start, juce::Optional<juce::AudioPlayHead::PositionInfo>& position);
    void copySidechain (const juce::AudioBuffer<float>& sidechain, int start, int numSamples);
    static void limitOutput (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;
    void notifyHostOfStateChange();
    void applyParameters (const juce::XmlElement& root, bool keepMasterGains);
    // The five trees as a load of these would leave them, in document order.
    [[nodiscard]] std::vector<juce::ValueTree> treesAfterLoading (const std::vector<juce::ValueTree>& loaded,
                                                                  const juce::String& newPresetName) const;
    void finishLoad();
    // Message thread (or a state load holding it): takes "presetname" for the host.
    void refreshProgramName();

    QoParamAttacher paramAttacher;
    juce::dsp::ProcessSpec processSpec {};
    // Hands the engine's latency to the host from the message thread.
    void announceLatency();

    // The processor's timers; their numbers are fixed.
    enum Timer
    {
        polarityNoticeTimer = 0,   // polls the polarity flag
        startUpTimer = 1,          // once, a second after construction
        unitListNoticeTimer = 2,   // polls the unit-list flag
        hostNoticeTimer = 3,       // tells the host that the state changed
        editorRefreshTimer = 4,    // once, after a load
        sequencerRefreshTimer = 5, // once, after a snapshot copy
        clearUndoTimer = 6,        // once, after a load
        undoRedoTimer = 7,         // keeps the undo and redo values current
        latencyTimerId = 8
    };

    std::unique_ptr<MainEngine> mainEngine;
    juce::Value polarityChangedValue, indicatedSourceValue, unitListChangedValue, indicatedSourceValue2;
    std::vector<ModId> activeModUnits;
    FilterEngineData filterData { undoManager };
    ModDataHandler modData { undoManager };
    FxDataHandler fxData { undoManager };
    GateCtrlSeqData seqData { undoManager };
    juce::dsp::AudioBlock<float> modSigBlock;
    juce::HeapBlock<char> modSigHeap;
    juce::dsp::AudioBlock<float> sidechainBlock;
    juce::HeapBlock<char> sidechainHeap;
    AudioFifo audioFifo { 128 };
    const juce::String gridPatternKey { "gridptrn" };
    const juce::String probPatternKey { "probptrn" };
    // Hosts ask for the program name on threads of their own: a copy, never the tree.
    juce::String programName { "Preset" };
    mutable juce::SpinLock programNameLock;
    // Whether the last chunk a host handed over was loaded (its thread only).
    bool chunkLoaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QOVantorAudioProcessor)
};
