#pragma once

#include <string>

#include "support/UniqueTempFolder.h"
#include "widgets/presets/PresetFileSystem.h"
#include "widgets/presets/PresetUi.h"
#include "widgets/presets/ProgramLauncher.h"

#include <vector>

// A fresh folder for one test, removed with everything in it afterwards.
struct TempFolder
{
    TempFolder()
        : root (uniqueTempFolder ("qo-presets"))
    {
        root.createDirectory();
    }

    ~TempFolder() { root.deleteRecursively(); }

    juce::File file (const juce::String& relativePath, const juce::String& content = "x") const
    {
        auto f = root.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (content);
        return f;
    }

    juce::File fileOfBytes (const juce::String& relativePath, const std::string& bytes) const
    {
        auto f = root.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithData (bytes.data(), bytes.size());
        return f;
    }

    juce::File folder (const juce::String& relativePath) const
    {
        auto f = root.getChildFile (relativePath);
        f.createDirectory();
        return f;
    }

    const juce::File root;
};

// The local disk with faults a test switches on: folders that take no new files, as for
// a user without write access whatever rights the test runs with; a write that stops half
// way, as on a full disk; and a rename that fails.
struct FaultyDisk : PresetFileSystem
{
    bool hasWriteAccess (const juce::File& folder) const override { return ! readOnly.contains (folder) && PresetFileSystem::hasWriteAccess (folder); }

    bool writeDocument (const juce::XmlElement& document, const juce::File& file) const override
    {
        if (readOnly.contains (file.getParentDirectory()))
            return false;
        if (! diskFull)
            return PresetFileSystem::writeDocument (document, file);
        const auto text = document.toString();
        file.replaceWithText (text.substring (0, text.length() / 2));
        return false;
    }

    bool replace (const juce::File& written, const juce::File& target) const override
    {
        return ! renameFails && ! readOnly.contains (target.getParentDirectory()) && PresetFileSystem::replace (written, target);
    }

    juce::Array<juce::File> readOnly;
    bool diskFull = false, renameFails = false;
};

// Stands in for the editor's windows and choosers: records every request and answers
// from a script.
struct RecordingUi : PresetUi
{
    struct FileRequest
    {
        juce::String title;
        juce::File start;
        juce::String pattern;
    };

    void showPresetMessage (PresetMessage m) override { messages.push_back (m); }

    void chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& pattern, FileAnswer onChosen) override
    {
        saveRequests.push_back ({ title, start, pattern });
        if (! fileAnswers.empty())
        {
            const auto answer = fileAnswers.front();
            fileAnswers.erase (fileAnswers.begin());
            onChosen (answer);
        }
    }

    void chooseFolder (const juce::String& title, const juce::File& start, FileAnswer onChosen) override
    {
        folderRequests.push_back ({ title, start, {} });
        onChosen (folderAnswer);
    }

    void askOverwrite (const juce::String& question, OverwriteCallback onAnswer) override
    {
        questions.add (question);
        onAnswer (overwriteAnswer);
    }

    std::vector<PresetMessage> messages;
    std::vector<FileRequest> saveRequests, folderRequests;
    juce::StringArray questions;
    std::vector<juce::File> fileAnswers;
    juce::File folderAnswer;
    OverwriteAnswer overwriteAnswer = OverwriteAnswer::dismissed;
};

struct RecordingLauncher : ProgramLauncher
{
    bool start (const juce::StringArray& arguments) override
    {
        launches.push_back (arguments);
        return starts;
    }

    std::vector<juce::StringArray> launches;
    bool starts = true; // false: as on a desktop without xdg-open
};

// The menu as lines "Folder/Sub/item#id", with "*" after a ticked item.
inline juce::StringArray describeMenu (const juce::PopupMenu& menu, const juce::String& prefix = {})
{
    juce::StringArray lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            lines.add (prefix + item.text + "/");
            lines.addArray (describeMenu (*item.subMenu, prefix + item.text + "/"));
        }
        else if (! item.isSeparator)
            lines.add (prefix + item.text + "#" + juce::String (item.itemID) + (item.isTicked ? "*" : ""));
    }
    return lines;
}
