/*
 * Declares the editor window. It owns the background, the main panel, at most one message window
 * and the preset manager with its UI and launcher. Panels reach it as a QoEditorHost for shared
 * Values and modulation state. Fixed ids mark the command messages and the undo timer. Member
 * order matters: presetUi and launcher are declared before presets, which is built from them.
 */
#pragma once

#include "editor/EditorPresetUi.h"
#include "editor/EditorPressSteps.h"
#include "editor/Plugin_MainPanel.h"
#include "editor/QoMainMenuHandler.h"
#include "editor/QoMessageWindow.h"
#include "engine/mod/ModSrcHandler.h"
#include "foundation/QoBgComp.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/presets/ChildProcessLauncher.h"
#include "widgets/presets/MainPresetManager.h"

class QOVantorAudioProcessor;
struct AudioFifo;

/** The editor window: one main panel laid out at 955 x 576 and scaled to the window by a
    transform, the menus, the message window, undo and redo, and the values that panels
    deep inside reach by finding the editor among their parents. */
class QOVantorAudioProcessorEditor : public QoMainMenuHandler,
                                     public juce::AudioProcessorEditor,
                                     public juce::FileDragAndDropTarget,
                                     public juce::DragAndDropContainer,
                                     public QoEditorHost,
                                     private juce::MultiTimer
{
public:
    // The content's fixed size in its own coordinates. Every window size is a scale of it, and 955
    // / 576 gives the aspect ratio below.
    static constexpr int baseWidth = 955;
    static constexpr int baseHeight = 576;
    static constexpr float aspectRatio = 1.6579862f;
    // The maximum is four times the base size; the minimum is about 0.55 of it.
    static constexpr int minWidth = 525, minHeight = 316, maxWidth = 3820, maxHeight = 2304;
    // Command ids for handleCommandMessage: a state was loaded, or a snapshot needs redisplay.
    static constexpr int loadedCommand = 1000;
    static constexpr int snapshotCommand = 2000;

    QOVantorAudioProcessorEditor (QOVantorAudioProcessor&, FilterEngineData&, ModDataHandler&, FxDataHandler&,
                                  GateCtrlSeqData&, AudioFifo&, juce::Value polarityChanged, juce::Value indicatedSource,
                                  juce::Value activeUnitsChanged, juce::Value indicatedTrack, juce::Value canUndo,
                                  juce::Value canRedo, QoParamAttacher&, juce::ValueTree mainTree);
    ~QOVantorAudioProcessorEditor() override;

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void menuItemSelected (int itemId) override;

    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void filesDropped (const juce::StringArray& files, int, int) override;

    void openPluginMenu (juce::Button* button);
    // resized then sets the scale factor back to 1.
    void resetWindowSize() { setSize (baseWidth, baseHeight); }
    void triggerUndoRedo (int redo);
    [[nodiscard]] bool getModSrcPolarity (int modId) const;

    // Message windows: at most one, over the whole editor; a click closes it.
    void openMessageWindow (const juce::String& title, const juce::String& message, float fontFactor) override;
    void openPresetFolderNotFoundWndw();
    void openPresetFolderPermDeniedWndw();
    void closeMessageWndw();
    [[nodiscard]] QoMessageWindow* getMessageWindow() const { return messageWindow.get(); }

    // Main presets: the menu bar, the menus and file drops reach the preset manager here.
    void openPresetMenu (juce::Button* button);
    void presetArrow (int next);
    void savePreset (int asNew);
    void loadMyPreset (int itemId);
    void loadPresetWithFile (const juce::File& file);
    void calloutBoxButtonIsClicked (int buttonIndex);

    [[nodiscard]] Plugin_MainPanel* getMainPanel() const { return mainPanel.get(); }

    // What the modulation slots and drag handles inside reach through QoEditorHost.
    juce::Value getPolarityChangedValue() override { return polarityChanged; }
    juce::Value getIndicatedSourceValue() override { return indicatedSource; }
    juce::Value getActiveUnitsChangedValue() override { return activeUnitsChanged; }
    [[nodiscard]] bool isModSourceBipolar (int modId) const override;
    [[nodiscard]] bool isModUnitActive (int modId) const override;
    // The rack content builds and owns the menu.
    [[nodiscard]] juce::PopupMenu getModAssignMenu() const override;
    [[nodiscard]] juce::Rectangle<int> getMainPanelBounds() const override;
    [[nodiscard]] juce::Component& getEditorComponent() override { return *this; }
    [[nodiscard]] QOVantorAudioProcessor* getProcessor() override { return &processor; }
    juce::Value getIndicatedLaneValue() override { return indicatedTrack; }

    // These refer to the processor's Values, assigned in the constructor.
    juce::Value polarityChanged, indicatedSource, activeUnitsChanged, indicatedTrack;
    // "tsq1" to "tsq16", filled in the constructor.
    juce::StringArray trackNames;
    AudioFifo& audioFifo;
    QOVantorAudioProcessor& processor;

private:
    // The MultiTimer id that follows an undo or redo.
    static constexpr int undoFollowTimer = 2;

    void timerCallback (int timerId) override;
    void closeOwnMenus();

    ModDataHandler& modData;

    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    juce::SharedResourcePointer<ModSrcHandler> sourceNames;
    // Black behind the scaled main panel.
    QoBgComp bgComp { juce::Colours::black };
    std::unique_ptr<Plugin_MainPanel> mainPanel;
    std::unique_ptr<QoMessageWindow> messageWindow;
    // Takes the editor before it is fully built, so it must not use the editor in its own
    // constructor.
    EditorPresetUi presetUi { *this };
    ChildProcessLauncher launcher;
    MainPresetManager presets;
    EditorPressSteps pressSteps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QOVantorAudioProcessorEditor)
};
