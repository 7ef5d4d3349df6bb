#include "plugin/PluginSettingState.h"

#include "plugin/DocumentLimit.h"

#include <cmath>

namespace
{
constexpr float minScale = 0.4f;
constexpr float maxScale = 8.0f;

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
    return juce::File::isAbsolutePath (stored) && ! juce::File (stored).exists() ? stored : juce::String();
}

// What the file gets for a folder: the missing stored text while the session still runs
// on the fallback that stood in for it, otherwise the folder in use.
juce::String folderToStore (const juce::String& missing, const juce::String& inUse, const juce::String& fallback)
{
    return missing.isNotEmpty() && inUse == fallback ? missing : inUse;
}

// A settings file far past any the plug-in writes would hold up the start of every
// instance: it is put aside unread, beside itself, and the settings start afresh.
void setAsideIfPastLimit (const juce::File& file)
{
    if (file.existsAsFile() && ! DocumentLimit::settings.readFile (file).has_value())
        file.moveFileTo (file.getSiblingFile (file.getFileName() + ".refused"));
}

float clampedScale (double stored)
{
    if (! std::isfinite (stored))
        return 1.0f;
    return juce::jmax (minScale, juce::jmin (maxScale, (float) stored));
}
} // namespace

PluginSettingState::PluginSettingState()
    : settingFolder (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() + "/.config/QO-Plugins")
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
    juce::PropertiesFile::Options options;
    options.applicationName = "QO-Vantor free";
    options.filenameSuffix = "ini";
    options.folderName = getDefaultPresetFolder().getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    appProperties.setStorageParameters (options);
    setAsideIfPastLimit (options.getDefaultFile());

    auto* file = appProperties.getUserSettings();
    if (file == nullptr)
        return;

    const auto defaultPresetFolder = getDefaultPresetFolder().getFullPathName();
    const auto storedPresetFolder = file->getValue ("presetLocation");
    missingPresetFolder = missingFolderOf (storedPresetFolder);
    presetFolderValue = existingFolderOr (storedPresetFolder, defaultPresetFolder);
    openGlOn = file->getBoolValue ("openglonoff", false);
    const auto width = file->getIntValue ("window_width", defaultWidth);
    const auto height = file->getIntValue ("window_height", defaultHeight);
    scaleFactor = clampedScale (file->getDoubleValue ("window_scalefactor", 1.0));
    rightCornerResize = file->getBoolValue ("resize_rightcorner", true);
    if (width != lastWidthHeight.x)
        lastWidthHeight = { width, height };
    const auto storedModPresetFolder = file->getValue ("presetLocation_mod");
    missingModPresetFolder = missingFolderOf (storedModPresetFolder);
    modPresetFolderFallback = modPresetFolderPath;
    modPresetFolderPath = existingFolderOr (storedModPresetFolder, modPresetFolderPath);
    skinMode = file->getIntValue ("skinmode", 0);
}

void PluginSettingState::updateAndSaveSettingFile()
{
    auto* file = appProperties.getUserSettings();
    if (file == nullptr)
        return;

    const auto widthKnown = lastWidthHeight.x > 0;
    file->setValue ("presetLocation", folderToStore (missingPresetFolder, presetFolderValue.toString(),
                                                     getDefaultPresetFolder().getFullPathName()));
    file->setValue ("presetLocation_mod", folderToStore (missingModPresetFolder, modPresetFolderPath, modPresetFolderFallback));
    file->setValue ("openglonoff", openGlOn);
    file->setValue ("window_width", widthKnown ? lastWidthHeight.x : defaultWidth);
    file->setValue ("window_height", widthKnown ? lastWidthHeight.y : defaultHeight);
    file->setValue ("window_scalefactor", (double) clampedScale (scaleFactor));
    file->setValue ("resize_rightcorner", rightCornerResize);
    file->setValue ("skinmode", skinMode);
    file->saveIfNeeded();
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
