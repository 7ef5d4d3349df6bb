#include "plugin/PluginSettingState.h"
#include "plugin/Utf8Bytes.h"

#include <cmath>

namespace
{
constexpr float minScale = 0.4f;
constexpr float maxScale = 8.0f;

// The longest path a folder can have (PATH_MAX less its zero): a longer stored text names
// no folder and is not kept, so the file the plug-in writes stays within its limit.
constexpr int longestPathBytes = 4095;

// Stored folders steer where files are written: only an absolute path to an existing
// folder is taken, anything else gives the fallback.
juce::String existingFolderOr (const juce::String& path, const juce::String& fallback)
{
    if (juce::File::isAbsolutePath (path) && juce::File (path).isDirectory())
        return path;
    return fallback;
}

// A stored absolute folder of which nothing exists now (a drive not mounted) is the
// user's choice all the same: this session uses the fallback, the file keeps the text.
juce::String missingFolderOf (const juce::String& stored)
{
    const auto couldBeFolder = juce::File::isAbsolutePath (stored) && (int) utf8Bytes (stored).size() <= longestPathBytes;
    return couldBeFolder && ! juce::File (stored).exists() ? stored : juce::String();
}

// What the file gets for a folder: the missing stored text while the session still runs
// on the fallback that stood in for it, otherwise the folder in use.
juce::String folderToStore (const juce::String& missing, const juce::String& inUse, const juce::String& fallback)
{
    return missing.isNotEmpty() && inUse == fallback ? missing : inUse;
}

// The maker's folder in the user's configuration folder; the settings file lies in the
// plug-in's folder inside it, named as JUCE's properties file names it.
juce::File makerFolder()
{
    return juce::File (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() + "/.config/QO-Plugins");
}

float clampedScale (double stored)
{
    if (! std::isfinite (stored))
        return 1.0f;
    return juce::jmax (minScale, juce::jmin (maxScale, (float) stored));
}
} // namespace

PluginSettingState::PluginSettingState()
    : settingsFile (makerFolder().getChildFile ("QO-Vantor free/QO-Vantor free.ini"),
                    { "presetLocation", "presetLocation_mod", "openglonoff", "window_width", "window_height", "window_scalefactor",
                      "resize_rightcorner", "skinmode" }),
      settingFolder (makerFolder())
{
    if (! settingFolder.isDirectory())
        settingFolder.createDirectory();
    modPresetFolderPath = settingFolder.getFullPathName() + "/QO-Module";
}

PluginSettingState::~PluginSettingState()
{
    folderChooser.reset();
}

void PluginSettingState::getSettingFile()
{
    settingsFile.load();
    auto& values = settingsFile.values();
    const auto defaultPresetFolder = getDefaultPresetFolder().getFullPathName();
    const auto storedPresetFolder = values.getValue ("presetLocation");
    missingPresetFolder = missingFolderOf (storedPresetFolder);
    presetFolderValue = existingFolderOr (storedPresetFolder, defaultPresetFolder);
    openGlOn = values.getBoolValue ("openglonoff", false);
    const auto width = values.getIntValue ("window_width", defaultWidth);
    const auto height = values.getIntValue ("window_height", defaultHeight);
    scaleFactor = clampedScale (values.getDoubleValue ("window_scalefactor", 1.0));
    rightCornerResize = values.getBoolValue ("resize_rightcorner", true);
    if (width != lastWidthHeight.x)
        lastWidthHeight = { width, height };
    const auto storedModPresetFolder = values.getValue ("presetLocation_mod");
    missingModPresetFolder = missingFolderOf (storedModPresetFolder);
    modPresetFolderFallback = modPresetFolderPath;
    modPresetFolderPath = existingFolderOr (storedModPresetFolder, modPresetFolderPath);
    skinMode = values.getIntValue ("skinmode", 0);
}

void PluginSettingState::updateAndSaveSettingFile()
{
    auto& values = settingsFile.values();
    const auto widthKnown = lastWidthHeight.x > 0;
    values.setValue ("presetLocation", folderToStore (missingPresetFolder, presetFolderValue.toString(),
                                                     getDefaultPresetFolder().getFullPathName()));
    values.setValue ("presetLocation_mod", folderToStore (missingModPresetFolder, modPresetFolderPath, modPresetFolderFallback));
    values.setValue ("openglonoff", openGlOn);
    values.setValue ("window_width", widthKnown ? lastWidthHeight.x : defaultWidth);
    values.setValue ("window_height", widthKnown ? lastWidthHeight.y : defaultHeight);
    values.setValue ("window_scalefactor", (double) clampedScale (scaleFactor));
    values.setValue ("resize_rightcorner", rightCornerResize);
    values.setValue ("skinmode", skinMode);
    settingsFile.saveIfNeeded();
}

void PluginSettingState::setLastWidthHeight (juce::Point<const int> size)
{
    if (size.x != lastWidthHeight.x)
        lastWidthHeight = { size.x, size.y };
}

juce::Point<int> PluginSettingState::getLastWidthHeight() const
{
    if (lastWidthHeight.x > 0)
        return lastWidthHeight;
    return { defaultWidth, defaultHeight };
}

void PluginSettingState::setScaleFactor (float newScale)
{
    if (std::isunordered (newScale, scaleFactor) || newScale == scaleFactor)
        return;
    scaleFactor = newScale;
    updateAndSaveSettingFile();
}

void PluginSettingState::setRightCornerResizeState (bool shouldResizeFromCorner)
{
    if (shouldResizeFromCorner == rightCornerResize)
        return;
    rightCornerResize = shouldResizeFromCorner;
    updateAndSaveSettingFile();
}

void PluginSettingState::setWidthModeState (bool newWidthMode)
{
    if (newWidthMode == widthMode)
        return;
    widthMode = newWidthMode;
    updateAndSaveSettingFile();
}

void PluginSettingState::setPresetFolderPath (juce::String path)
{
    missingPresetFolder = {};
    presetFolderValue = path;
    updateAndSaveSettingFile();
}

void PluginSettingState::selectPresetFolderLocation()
{
    launchFolderChooser (juce::File (presetFolderValue.toString()).getParentDirectory());
}

void PluginSettingState::launchFolderChooser (const juce::File& startFolder)
{
    folderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder of QO-Vantor free", startFolder, "", true, false, nullptr);
    folderChooser->launchAsync (juce::FileBrowserComponent::canSelectDirectories,
                                [this] (const juce::FileChooser& chooser) { onPresetFolderChosen (chooser.getResult()); });
}

void PluginSettingState::onPresetFolderChosen (const juce::File& folder)
{
    // A cancelled chooser gives no folder: keep the one the user had.
    if (folder == juce::File())
        return;
    missingPresetFolder = {};
    presetFolderValue = folder.getFullPathName();
    updateAndSaveSettingFile();
}

void PluginSettingState::presetIsTweaked()
{
    auto name = presetNameValue.toString();
    if (name.contains ("*"))
        return;
    if (name.isEmpty())
        name = "Preset";
    presetNameValue = name + "*";
}
