// JUCE's text as the plug-in builds it (cmake/QoJuceCoreText.cmake): text made from a
// bare UTF-8 pointer holds the bytes, whatever they are, as JUCE's folder walk makes every
// file name, its file browser's among them.
#include "support/FileSystemNames.h"
#include "support/UniqueTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST (JuceText, aNameInBytesJuceReadsAsFewerIsMadeAndListedAsItsBytes)
{
    const auto folder = uniqueTempFolder ("qo-juce-text");
    ASSERT_TRUE (folder.createDirectory());
    const auto root = folder.getFullPathName().toStdString() + "/";
    const auto names = FileSystemNames::readAsFewerBytes();
    for (const auto& name : names)
    {
        EXPECT_EQ (FileSystemNames::bytesOf (juce::String (juce::CharPointer_UTF8 (name.bytes.c_str()))), name.bytes) << name.what;
        ASSERT_EQ (::mkdir ((root + name.bytes).c_str(), 0700), 0) << name.what;
    }

    std::vector<std::string> listed;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        listed.push_back (FileSystemNames::bytesOf (entry.getFile().getFileName()));
    std::sort (listed.begin(), listed.end());
    std::vector<std::string> expected;
    for (const auto& name : names)
        expected.push_back (name.bytes);
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (listed, expected);
    folder.deleteRecursively();
}
