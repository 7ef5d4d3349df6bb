#include "plugin/PluginSettingState.h"
#include "support/FileSystemNames.h"
#include "support/ScopedHome.h"
#include "support/StuffedDocuments.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

namespace
{
// A fresh HOME for the test, plus where the plug-in keeps its settings inside it.
class TemporaryHome : public ScopedHome
{
public:
    juce::File settingFolder() const { return getFolder().getChildFile (".config/QO-Plugins"); }
    juce::File settingsFile() const { return settingFolder().getChildFile ("QO-Vantor free/QO-Vantor free.ini"); }

    void writeSettings (std::initializer_list<std::pair<const char*, juce::String>> values) const
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "QO-Vantor free";
        options.filenameSuffix = "ini";
        options.folderName = settingFolder().getChildFile ("QO-Vantor free").getFullPathName();
        juce::PropertiesFile file (options);
        for (const auto& [key, value] : values)
            file.setValue (key, value);
        file.saveIfNeeded();
    }
};

// Replaces the native dialog with a scripted answer.
struct ScriptedChooser : PluginSettingState
{
    void launchFolderChooser (const juce::File& startFolder) override
    {
        startedAt = startFolder;
        onPresetFolderChosen (answer);
    }

    juce::File answer, startedAt;
};

struct Settings : ::testing::Test
{
    std::unique_ptr<juce::PropertiesFile> stored() const
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "QO-Vantor free";
        options.filenameSuffix = "ini";
        options.folderName = home.settingFolder().getChildFile ("QO-Vantor free").getFullPathName();
        return std::make_unique<juce::PropertiesFile> (options);
    }

    static void startUp (PluginSettingState& state)
    {
        state.getSettingFile();
        state.updateAndSaveSettingFile();
    }

    TemporaryHome home;
};
} // namespace

TEST_F (Settings, firstStartWritesEveryKeyWithItsDefault)
{
    PluginSettingState state;
    EXPECT_TRUE (home.settingFolder().isDirectory());
    startUp (state);
    ASSERT_TRUE (home.settingsFile().existsAsFile());

    const auto file = stored();
    const auto presetFolder = home.settingFolder().getChildFile ("QO-Vantor free").getFullPathName();
    EXPECT_EQ (file->getValue ("presetLocation"), presetFolder);
    EXPECT_EQ (file->getValue ("presetLocation_mod"), home.settingFolder().getChildFile ("QO-Module").getFullPathName());
    EXPECT_EQ (file->getValue ("openglonoff"), "0");
    EXPECT_EQ (file->getValue ("window_width"), "1140");
    EXPECT_EQ (file->getValue ("window_height"), "650");
    EXPECT_EQ (file->getDoubleValue ("window_scalefactor"), 1.0);
    EXPECT_EQ (file->getValue ("resize_rightcorner"), "1");
    EXPECT_EQ (file->getValue ("skinmode"), "0");

    // Keys are written in a fixed order.
    const auto xml = juce::parseXML (home.settingsFile());
    juce::StringArray keys;
    for (auto* value : xml->getChildIterator())
        keys.add (value->getStringAttribute ("name"));
    EXPECT_EQ (keys, juce::StringArray ({ "presetLocation", "presetLocation_mod", "openglonoff", "window_width",
                                          "window_height", "window_scalefactor", "resize_rightcorner", "skinmode" }));
}

TEST_F (Settings, storedValuesAreReadClampedAndWrittenBack)
{
    struct Case
    {
        juce::String storedScale;
        float expectedScale;
    };
    for (const auto& c : { Case { "12", 8.0f }, Case { "0.1", 0.4f }, Case { "2.5", 2.5f }, Case { "abc", 0.4f },
                           Case { "nan", 1.0f }, Case { "inf", 1.0f } })
    {
        home.writeSettings ({ { "window_scalefactor", c.storedScale } });
        PluginSettingState state;
        startUp (state);
        EXPECT_FLOAT_EQ (state.scaleFactor, c.expectedScale) << c.storedScale;
        EXPECT_FLOAT_EQ ((float) stored()->getDoubleValue ("window_scalefactor"), c.expectedScale) << c.storedScale;
    }
}

TEST_F (Settings, windowSizeIsTakenOnlyWhenTheWidthDiffers)
{
    struct Case
    {
        const char *width, *height;
        int expectedWidth, expectedHeight;
    };
    for (const auto& c : { Case { "1140", "700", 1140, 650 }, Case { "1280", "730", 1280, 730 } })
    {
        home.writeSettings ({ { "window_width", c.width }, { "window_height", c.height } });
        PluginSettingState state;
        startUp (state);
        EXPECT_EQ (state.lastWidthHeight, juce::Point<int> (c.expectedWidth, c.expectedHeight));
        EXPECT_EQ (stored()->getIntValue ("window_height"), c.expectedHeight);
    }

    PluginSettingState state;
    state.setLastWidthHeight ({ state.lastWidthHeight.x, 999 });
    EXPECT_NE (state.lastWidthHeight.y, 999);
    state.lastWidthHeight = { 0, 10 };
    EXPECT_EQ (state.getLastWidthHeight(), juce::Point<int> (1140, 650));
}

TEST_F (Settings, storedFoldersMustBeExistingAbsoluteFolders)
{
    const auto existing = home.getFolder().getChildFile ("MyPresets");
    existing.createDirectory();
    const auto missing = home.getFolder().getChildFile ("unmounted/Presets").getFullPathName();
    const auto defaultFolder = home.settingFolder().getChildFile ("QO-Vantor free").getFullPathName();
    const auto defaultModFolder = home.settingFolder().getChildFile ("QO-Module").getFullPathName();

    struct Case
    {
        juce::String stored, expected, expectedMod, expectedInFile;
    };
    const Case cases[] = {
        { existing.getFullPathName(), existing.getFullPathName(), existing.getFullPathName(), existing.getFullPathName() },
        { "", defaultFolder, defaultModFolder, defaultFolder },
        { "relative/folder", defaultFolder, defaultModFolder, defaultFolder },
        // a drive not mounted: the default for this session, the user's text stays stored
        { missing, defaultFolder, defaultModFolder, missing },
        { home.settingsFile().getFullPathName(), defaultFolder, defaultModFolder, defaultFolder },
        // longer than any path: no folder, and a text the plug-in would not write back
        { "/" + juce::String::repeatedString ("x", 4095), defaultFolder, defaultModFolder, defaultFolder },
    };
    for (const auto& c : cases)
    {
        home.writeSettings ({ { "presetLocation", c.stored }, { "presetLocation_mod", c.stored } });
        PluginSettingState state;
        startUp (state);
        EXPECT_EQ (state.presetFolderValue.toString(), c.expected) << c.stored;
        EXPECT_EQ (state.modPresetFolderPath, c.expectedMod) << c.stored;
        EXPECT_EQ (stored()->getValue ("presetLocation"), c.expectedInFile) << c.stored;
        EXPECT_EQ (stored()->getValue ("presetLocation_mod"), c.expectedInFile == defaultFolder ? defaultModFolder : c.expectedInFile)
            << c.stored;
    }
}

TEST_F (Settings, aMissingFolderComesBackWithItsDriveUnlessTheUserPickedAnother)
{
    const auto missing = home.getFolder().getChildFile ("unmounted/Presets");
    home.writeSettings ({ { "presetLocation", missing.getFullPathName() } });
    {
        ScriptedChooser state;
        startUp (state);
        state.setScaleFactor (2.0f); // any later save keeps the stored text too
        EXPECT_EQ (stored()->getValue ("presetLocation"), missing.getFullPathName());
    }

    missing.createDirectory(); // the drive is mounted again
    {
        ScriptedChooser state;
        startUp (state);
        EXPECT_EQ (state.presetFolderValue.toString(), missing.getFullPathName());
    }

    missing.deleteRecursively();
    const auto chosen = home.getFolder().getChildFile ("Chosen");
    chosen.createDirectory();
    ScriptedChooser state;
    startUp (state);
    state.answer = chosen;
    state.selectPresetFolderLocation();
    EXPECT_EQ (stored()->getValue ("presetLocation"), chosen.getFullPathName());
}

// A folder's name is any bytes: folders chosen under names that are no UTF-8 are
// remembered by the next start, and so is every other setting.
TEST_F (Settings, foldersNamedInBytesThatAreNoUtf8AreRememberedWithEverySetting)
{
    using FileSystemNames::bytesOf;
    for (const auto& name : FileSystemNames::noUtf8())
    {
        SCOPED_TRACE (name.what);
        const auto folder = FileSystemNames::child (home.getFolder(), name.bytes);
        const auto modFolder = FileSystemNames::child (folder, name.bytes);
        ASSERT_TRUE (modFolder.createDirectory());
        {
            PluginSettingState state;
            startUp (state);
            state.setLastWidthHeight ({ 1710, 975 });
            state.modPresetFolderPath = modFolder.getFullPathName();
            state.setPresetFolderPath (folder.getFullPathName());
            state.setScaleFactor (1.5f);
        }
        PluginSettingState next;
        startUp (next);
        EXPECT_EQ (bytesOf (next.presetFolderValue.toString()), bytesOf (folder.getFullPathName()));
        EXPECT_EQ (bytesOf (next.modPresetFolderPath), bytesOf (modFolder.getFullPathName()));
        EXPECT_EQ (next.getLastWidthHeight(), juce::Point<int> (1710, 975));
        EXPECT_EQ (next.scaleFactor, 1.5f);
        EXPECT_FALSE (home.settingsFile().getSiblingFile ("QO-Vantor free.ini.refused").exists());
        ASSERT_TRUE (folder.deleteRecursively());
    }
}

// A folder named in bytes JUCE reads as characters of their own value is stored as those
// characters, which in UTF-8 name another folder: the next start takes it as a folder that
// is gone (the default this session, the text kept) and keeps every other setting.
TEST_F (Settings, aFolderNamedInSingleBytesThatAreNoUtf8ComesBackAsAFolderThatIsGone)
{
    const auto folder = FileSystemNames::child (home.getFolder(), "Caf\xE9");
    ASSERT_TRUE (folder.createDirectory());
    {
        PluginSettingState state;
        startUp (state);
        state.setPresetFolderPath (folder.getFullPathName());
        state.setScaleFactor (1.5f);
    }
    PluginSettingState next;
    startUp (next);
    EXPECT_EQ (next.presetFolderValue.toString(), next.getDefaultPresetFolder().getFullPathName());
    EXPECT_EQ (FileSystemNames::bytesOf (stored()->getValue ("presetLocation")), FileSystemNames::bytesOf (home.getFolder().getFullPathName()) + "/Caf\xC3\xA9");
    EXPECT_EQ (next.scaleFactor, 1.5f);
    EXPECT_FALSE (home.settingsFile().getSiblingFile ("QO-Vantor free.ini.refused").exists());
}

TEST_F (Settings, settersSaveOnlyRealChanges)
{
    PluginSettingState state;
    startUp (state);
    const auto file = home.settingsFile();
    const auto stamp = juce::Time (2000, 0, 1, 0, 0);
    auto unchanged = [&] { return file.getLastModificationTime() == stamp; };

    file.setLastModificationTime (stamp);
    state.setScaleFactor (1.0f);
    state.setScaleFactor (std::numeric_limits<float>::quiet_NaN());
    state.setRightCornerResizeState (true);
    state.setWidthModeState (false);
    EXPECT_TRUE (unchanged());
    EXPECT_EQ (state.scaleFactor, 1.0f);

    state.setScaleFactor (20.0f);
    EXPECT_EQ (state.scaleFactor, 20.0f);
    EXPECT_EQ (stored()->getDoubleValue ("window_scalefactor"), 8.0);

    state.setRightCornerResizeState (false);
    EXPECT_EQ (stored()->getValue ("resize_rightcorner"), "0");
}

TEST_F (Settings, folderChooserKeepsTheFolderWhenCancelled)
{
    const auto chosen = home.getFolder().getChildFile ("Chosen");
    chosen.createDirectory();

    ScriptedChooser state;
    Settings::startUp (state);
    const auto before = state.presetFolderValue.toString();

    state.answer = juce::File();
    state.selectPresetFolderLocation();
    EXPECT_EQ (state.startedAt, juce::File (before).getParentDirectory());
    EXPECT_EQ (state.presetFolderValue.toString(), before);

    state.answer = chosen;
    state.selectPresetFolderLocation();
    EXPECT_EQ (state.presetFolderValue.toString(), chosen.getFullPathName());
    EXPECT_EQ (stored()->getValue ("presetLocation"), chosen.getFullPathName());
}

TEST_F (Settings, tweakedPresetNameGetsOneStar)
{
    PluginSettingState state;
    const std::pair<const char*, const char*> cases[] = { { "Lead", "Lead*" }, { "Lead*", "Lead*" }, { "", "Preset*" } };
    for (const auto& [name, expected] : cases)
    {
        state.setPresetName (name);
        state.presetIsTweaked();
        EXPECT_EQ (state.presetNameValue.toString(), expected);
    }
    EXPECT_TRUE (state.getPresetName().isEmpty());
}

// A settings file far past any the plug-in writes is put aside unread, beside itself, and
// the settings start afresh; one at the limit gives its values.
TEST_F (Settings, aStuffedFileIsSetAsideAndOneAtTheLimitLoads)
{
    // The stuffing goes into a stored value of no meaning, the first: JUCE reads no
    // settings file whose root tag alone passes 8 KB.
    home.writeSettings ({ { "stuffing", "" }, { "window_scalefactor", "2.5" } });
    const auto valid = juce::parseXML (home.settingsFile());
    ASSERT_NE (valid, nullptr);
    const auto setAside = home.settingsFile().getSiblingFile (home.settingsFile().getFileName() + ".refused");

    for (const auto& stuffed : StuffedDocuments::of (*valid, DocumentLimit::settings, "VALUE"))
    {
        setAside.deleteFile();
        ASSERT_TRUE (home.settingsFile().replaceWithData (stuffed.bytes.data(), stuffed.bytes.size()));
        PluginSettingState state;
        startUp (state);
        if (stuffed.withinLimit)
        {
            EXPECT_FLOAT_EQ (state.scaleFactor, 2.5f) << stuffed.what;
            EXPECT_FALSE (setAside.exists()) << stuffed.what;
            continue;
        }
        EXPECT_FLOAT_EQ (state.scaleFactor, 1.0f) << stuffed.what;
        juce::MemoryBlock setAsideBytes;
        setAside.loadFileAsData (setAsideBytes);
        EXPECT_EQ (std::string (static_cast<const char*> (setAsideBytes.getData()), setAsideBytes.getSize()), stuffed.bytes) << stuffed.what;
        EXPECT_FLOAT_EQ ((float) stored()->getDoubleValue ("window_scalefactor"), 1.0f) << stuffed.what;
    }
}

// JUCE's properties file can also be binary or compressed, which JUCE reads before it
// tries XML: such a file is no settings file of the plug-in's, and is set aside unread
// beside itself, under a name nothing has yet, even where a folder holds the first name.
TEST_F (Settings, aFileInJuceBinaryFormIsSetAsideUnread)
{
    const auto setAside = home.settingsFile().getSiblingFile (home.settingsFile().getFileName() + ".refused");
    ASSERT_TRUE (setAside.createDirectory());
    for (const auto format : { juce::PropertiesFile::storeAsBinary, juce::PropertiesFile::storeAsCompressedBinary })
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = format;
        juce::PropertiesFile binary (home.settingsFile(), options);
        binary.setValue ("window_scalefactor", 2.5);
        ASSERT_TRUE (binary.save());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (home.settingsFile().loadFileAsData (bytes));

        PluginSettingState state;
        const auto aside = state.settingsFile.setAsideLocation();
        EXPECT_FALSE (aside.exists()) << format;
        startUp (state);
        EXPECT_FLOAT_EQ (state.scaleFactor, 1.0f) << format;
        juce::MemoryBlock kept;
        EXPECT_TRUE (aside.loadFileAsData (kept) && kept == bytes) << format;
        EXPECT_FLOAT_EQ ((float) stored()->getDoubleValue ("window_scalefactor"), 1.0f) << format;
        EXPECT_NE (juce::parseXML (home.settingsFile()), nullptr) << format;
    }
}

// Where a refused file cannot be moved aside it stays as it was: not read, and not
// replaced by a save of this session's settings.
TEST_F (Settings, aRefusedFileThatCannotBeSetAsideIsNeitherReadNorWrittenOver)
{
    home.writeSettings ({ { "window_scalefactor", "2.5" } });
    auto text = home.settingsFile().loadFileAsString();
    text = text.replace ("<PROPERTIES>", "<PROPERTIES><!-- edited by hand -->");
    ASSERT_TRUE (home.settingsFile().replaceWithText (text));

    SettingsFile file (home.settingsFile(), { "window_scalefactor" }, [] (const juce::File&, const juce::File&) { return false; });
    file.load();
    EXPECT_FALSE (file.values().containsKey ("window_scalefactor"));
    file.values().setValue ("window_scalefactor", 3.0);
    EXPECT_FALSE (file.saveIfNeeded());
    EXPECT_EQ (home.settingsFile().loadFileAsString(), text);
}

// Whatever stands in the settings file's place, an instance starts. What is no settings
// file of ours (text among a value's elements, which JUCE's writer crashed on when the
// value was turned back into text; a pipe no one writes to, which held every instance for
// ever; a device; a folder) is set aside at once as a damaged file is, and the settings
// start afresh. A value held as an element, which no key of ours ever is, is not taken.
TEST_F (Settings, whatIsNoSettingsFileOfOursIsSetAsideAtOnce)
{
    const auto file = home.settingsFile();
    const auto path = file.getFullPathName();
    struct Case
    {
        const char* what;
        std::function<bool()> put;
        bool setAside;
    };
    const Case cases[] = {
        { "text among a value's elements",
          [&] { return file.replaceWithText ("<PROPERTIES><VALUE name=\"skinmode\"><a>t<b><c/></b></a></VALUE></PROPERTIES>"); }, true },
        { "a pipe", [&] { return ::mkfifo (path.toRawUTF8(), 0600) == 0; }, true },
        { "a device", [&] { return juce::File ("/dev/zero").createSymbolicLink (file, false); }, true },
        { "a folder", [&] { return file.createDirectory().wasOk(); }, true },
        { "a value held as an element",
          [&]
          {
              return file.replaceWithText ("<PROPERTIES><VALUE name=\"skinmode\"><a><b/></a></VALUE>"
                                           "<VALUE name=\"window_scalefactor\" val=\"2.5\"/></PROPERTIES>");
          },
          false },
    };
    for (const auto& c : cases)
    {
        home.settingFolder().getChildFile ("QO-Vantor free").deleteRecursively();
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (c.put()) << c.what;

        auto started = std::async (std::launch::async,
                                   [this]
                                   {
                                       PluginSettingState state;
                                       startUp (state);
                                       return std::pair { state.skinMode, state.scaleFactor };
                                   });
        if (started.wait_for (std::chrono::minutes (1)) != std::future_status::ready)
        {
            // Let a reader that waits on the pipe go, so that the test fails instead of hanging.
            ::close (::open (path.toRawUTF8(), O_WRONLY | O_NONBLOCK));
            FAIL() << c.what << ": the instance never started";
        }
        const auto [skinMode, scale] = started.get();
        EXPECT_EQ (skinMode, 0) << c.what;
        EXPECT_FLOAT_EQ (scale, c.setAside ? 1.0f : 2.5f) << c.what;
        const auto aside = file.getSiblingFile (file.getFileName() + ".refused");
        EXPECT_EQ (aside.exists() || aside.isSymbolicLink(), c.setAside) << c.what;
        EXPECT_TRUE (file.existsAsFile() && ! file.isSymbolicLink()) << c.what;
        EXPECT_NE (juce::parseXML (file), nullptr) << c.what;
    }
}
