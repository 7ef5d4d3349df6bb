#pragma once

#include "plugin/SettingsFile.h"

#include <JuceHeader.h>

/** Settings that outlive a host project (preset folders, editor size and scale, window
    options), kept in one properties file under ~/.config/QO-Plugins, plus the run's
    main-preset state and the state loader's first-load flag. */
class PluginSettingState
{
public:
    PluginSettingState();
    virtual ~PluginSettingState();

    virtual void setPresetFolderPath (juce::String path);
    virtual void setCurPresetPath (juce::String path) { curPresetPath = path; }
    virtual void setPresetName (juce::String name) { presetNameValue = name; }
    virtual juce::String getPresetName() const { return {}; }

    void getSettingFile();
    void updateAndSaveSettingFile();

    void setLastWidthHeight (juce::Point<const int> size);
    [[nodiscard]] juce::Point<int> getLastWidthHeight() const;
    void setScaleFactor (float newScale);
    void setRightCornerResizeState (bool shouldResizeFromCorner);
    void setWidthModeState (bool newWidthMode);
    void selectPresetFolderLocation();
    void setLoadedPresetModifiedFlag (bool modified) { loadedPresetModified = modified; }
    void presetIsTweaked();

    [[nodiscard]] juce::File getDefaultPresetFolder() const { return settingFolder.getChildFile ("QO-Vantor free"); }

    SettingsFile settingsFile;
    bool openGlOn = false;
    juce::File settingFolder;
    juce::String curPresetPath;
    juce::String curPresetFolder;
    juce::Value presetNameValue;
    juce::String modPresetFolderPath;
    bool loadedPresetModified = false;
    int skinMode = 0;
    juce::Point<int> lastWidthHeight { 1140, 650 };
    const int defaultWidth = 1140;
    const int defaultHeight = 650;
    float scaleFactor = 1.0f;
    bool rightCornerResize = true;
    bool widthMode = false;
    bool firstLoad = true;
    juce::Value presetFolderValue;
    std::unique_ptr<juce::FileChooser> folderChooser;

protected:
    // Seam for the native dialog: opens a folder chooser at startFolder and reports the
    // chosen folder (an empty File when the user cancels) through onPresetFolderChosen.
    virtual void launchFolderChooser (const juce::File& startFolder);
    void onPresetFolderChosen (const juce::File& folder);

private:
    // Stored folders that did not exist at start-up, kept for the file until the user
    // picks another folder.
    juce::String missingPresetFolder, missingModPresetFolder;
    juce::String modPresetFolderFallback;

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
