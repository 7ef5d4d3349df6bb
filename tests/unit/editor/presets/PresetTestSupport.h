#pragma once

#include "support/UniqueTempFolder.h"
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

    ~TempFolder()
    {
        // Read-only folders made by a test must not survive it.
        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findDirectories, juce::File::FollowSymlinks::no))
            entry.getFile().setReadOnly (false);
        root.deleteRecursively();
    }

    juce::File file (const juce::String& relativePath, const juce::String& content = "x") const
    {
        auto f = root.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (content);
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

// Makes the folder read-only; false when the test runs with rights that ignore it.
inline bool makeReadOnly (const juce::File& folder)
{
    folder.setReadOnly (true);
    return ! folder.hasWriteAccess();
}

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
