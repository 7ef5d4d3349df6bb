// Every reader of a document from outside, fed documents stuffed with names no real
// document holds: past a limit the document is refused whole (every tree, the host
// values and the undo history as they were, and a preset the user chose says so); at a
// limit it loads its valid values as a clean document does.
#include "panels/mod/Mod_LfoPanel.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "support/StuffedDocuments.h"
#include "unit/editor/mod/ModRackRig.h"
#include "unit/editor/presets/PresetTestSupport.h"
#include "unit/editor/presets/UnitPresetFromMenu.h"
#include "unit/support/AllocationCounter.h"
#include "widgets/presets/EditorPresetFiles.h"
#include "widgets/presets/MainPresetManager.h"

#include <gtest/gtest.h>

namespace
{
// A state a user would have: parameters off their defaults, units in both racks.
std::unique_ptr<juce::XmlElement> validState()
{
    QOVantorAudioProcessor source;
    source.setValueToValueTree (2, 0.3f);
    source.setValueToValueTree (7, 0.7f);
    source.modMainTree.setProperty ("M_Z0_b0", "MOD:10 90", nullptr);
    source.fxMainTree.setProperty ("F_Z0_b0", "FX:10 20", nullptr);
    auto document = std::make_unique<juce::XmlElement> (source.getXmlStateForSaveingPreset ({}));
    return document;
}

juce::String documentOf (QOVantorAudioProcessor& processor)
{
    juce::String text;
    processor.getStateAsText (text);
    return text;
}

// An edit the undo history holds, as the editor would have recorded it.
void recordAnEdit (QOVantorAudioProcessor& processor)
{
    processor.undoManager.beginNewTransaction();
    processor.modMainTree.setProperty ("viewposfactorx", 0.5, &processor.undoManager);
    processor.undoManager.beginNewTransaction();
}

// The 25 parameters and the trees the stuffing leaves alone, as the valid document holds them.
void expectValidValuesLoaded (QOVantorAudioProcessor& processor, const juce::XmlElement& valid, const juce::String& context)
{
    const auto saved = XmlCounts::read (documentOf (processor));
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
        EXPECT_FLOAT_EQ ((float) saved->getDoubleAttribute (processor.paramIdList[i]), (float) valid.getDoubleAttribute (processor.paramIdList[i]))
            << context << ": " << processor.paramIdList[i];
    for (const auto* tag : { "filtermain", "modmain", "fxmain", "trigseq" })
    {
        // A preset's name comes from its file.
        juce::XmlElement loaded (*saved->getChildByName (tag)), expected (*valid.getChildByName (tag));
        loaded.removeAttribute ("presetname");
        expected.removeAttribute ("presetname");
        EXPECT_TRUE (loaded.isEquivalentTo (&expected, false)) << context << ": " << tag;
    }
}

using Load = std::function<void (QOVantorAudioProcessor&, const StuffedDocument&)>;
} // namespace

TEST (StuffedDocuments, aStatePastItsLimitIsRefusedWholeAndOneAtItLoadsItsValidValues)
{
    const auto valid = validState();
    const std::pair<const char*, Load> forms[] = {
        { "chunk",
          [] (QOVantorAudioProcessor& p, const StuffedDocument& stuffed)
          {
              const auto chunk = StuffedDocuments::chunkOf (stuffed.bytes);
              p.setStateInformation (chunk.getData(), (int) chunk.getSize());
          } },
        { "text",
          [] (QOVantorAudioProcessor& p, const StuffedDocument& stuffed)
          {
              // A host's text cannot carry what no string holds.
              if (stuffed.isText())
                  p.setStateFromText (stuffed.text());
          } },
    };
    // The junk goes into the main tree, which a load copies whole.
    for (const auto& stuffed : StuffedDocuments::of (*valid, DocumentLimit::state, "maintree", StuffedDocuments::stateAdmits))
        for (const auto& [form, load] : forms)
        {
            const auto context = juce::String (form) + ", " + stuffed.what;
            QOVantorAudioProcessor processor;
            recordAnEdit (processor);
            const auto before = documentOf (processor);
            load (processor, stuffed);
            if (! stuffed.withinLimit)
            {
                EXPECT_EQ (documentOf (processor), before) << context;
                EXPECT_TRUE (processor.undoManager.canUndo()) << context;
                continue;
            }
            expectValidValuesLoaded (processor, *valid, context);
            EXPECT_FALSE (processor.undoManager.canUndo()) << context;
        }
}

// A value of many references is decoded as it is read, once: what loading a state costs
// does not grow with its references, and the value saves and loads again as it was.
// JUCE's parser made a new string for each reference, in quadratic time (half a minute
// for a 4 MB state).
TEST (StuffedDocuments, aValueOfManyReferencesIsReadInOnePass)
{
    const auto valid = validState();
    const auto withReferences = [&] (int count)
    {
        juce::XmlElement copy (*valid);
        copy.getChildByName ("maintree")->setAttribute ("junk", juce::String::repeatedString ("<", count));
        return StuffedDocuments::chunkOf (StuffedDocuments::bytesOf (StuffedDocuments::textOf (copy)));
    };
    const auto allocationsToLoad = [&] (QOVantorAudioProcessor& processor, const juce::MemoryBlock& chunk)
    {
        // What a first load builds once for good is not counted.
        const auto clean = StuffedDocuments::chunkOf (StuffedDocuments::bytesOf (StuffedDocuments::textOf (*valid)));
        processor.setStateInformation (clean.getData(), (int) clean.getSize());
        ScopedAllocationCounter counter;
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        return counter.count();
    };

    QOVantorAudioProcessor few, many;
    const auto fewAllocations = allocationsToLoad (few, withReferences (1000));
    const auto manyAllocations = allocationsToLoad (many, withReferences (33000));
    ASSERT_TRUE (few.lastChunkLoaded() && many.lastChunkLoaded());
    EXPECT_LT (manyAllocations, fewAllocations + 100);

    juce::MemoryBlock saved;
    many.getStateInformation (saved);
    QOVantorAudioProcessor reopened;
    reopened.setStateInformation (saved.getData(), (int) saved.getSize());
    ASSERT_TRUE (reopened.lastChunkLoaded());
    EXPECT_EQ (reopened.mainTree["junk"].toString(), juce::String::repeatedString ("<", 33000));
}

TEST (StuffedDocuments, aMainPresetPastItsLimitIsRefusedWithAMessageWhetherChosenOrDropped)
{
    const auto valid = validState();
    TempFolder folder;
    for (const auto& stuffed : StuffedDocuments::of (*valid, DocumentLimit::state, {}, StuffedDocuments::stateAdmits))
        for (const auto dropped : { false, true })
        {
            const auto context = juce::String (dropped ? "dropped, " : "chosen, ") + stuffed.what;
            QOVantorAudioProcessor processor;
            RecordingUi ui;
            RecordingLauncher launcher;
            MainPresetManager presets { processor, ui, launcher, PresetFileSystem::local() };
            recordAnEdit (processor);
            const auto before = documentOf (processor);
            const auto file = folder.fileOfBytes ("Stuffed.qovantfree", stuffed.bytes);
            if (dropped)
                presets.filesDropped ({ file.getFullPathName() });
            else
                presets.loadPresetWithFile (file);

            if (! stuffed.withinLimit)
            {
                EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::documentRefused }) << context;
                EXPECT_EQ (documentOf (processor), before) << context;
                EXPECT_TRUE (processor.undoManager.canUndo()) << context;
                EXPECT_TRUE (processor.curPresetPath.isEmpty()) << context;
                continue;
            }
            EXPECT_TRUE (ui.messages.empty()) << context;
            expectValidValuesLoaded (processor, *valid, context);
            EXPECT_FALSE (processor.undoManager.canUndo()) << context;
        }
}

// A unit preset chosen from an LFO's menu: refused with the editor's message and nothing
// changed, or its valid values loaded as one undo step, as the clean preset loads them.
TEST (StuffedDocuments, aUnitPresetPastItsLimitIsRefusedWithAMessageAndOneAtItIsOneStep)
{
    TempFolder presets;
    ModRackRig rack;
    rack.rig.processor.modPresetFolderPath = presets.root.getFullPathName();
    auto& lfo = rack.add<Mod_LfoPanel> (ModIds::firstLfo);
    auto& history = rack.undo();
    const auto numbers = [&] { return UnitPresetFromMenu::numbersOf (lfo.getUnitTree()); };
    const auto steps = [&] { return history.getUndoDescriptions().size(); };

    const auto valid = UnitPresetFromMenu::movedFrom (lfo);
    UnitPresetFromMenu::choose (lfo, valid, presets.root);
    pump (100);
    const auto loadedClean = numbers();
    history.undo();
    ASSERT_TRUE (pumpUntil ([&] { return numbers() != loadedClean; })) << "the undo takes the clean load back";

    for (const auto& stuffed : StuffedDocuments::of (valid, DocumentLimit::unitPreset))
    {
        SCOPED_TRACE (stuffed.what);
        rack.rig.editor->closeMessageWndw();
        const auto before = numbers();
        const auto stepsBefore = steps();
        UnitPresetFromMenu::choose (lfo, stuffed.bytes, presets.root);
        pump (100); // the unit's controls follow a load
        auto* message = rack.rig.editor->getMessageWindow();
        if (! stuffed.withinLimit)
        {
            ASSERT_NE (message, nullptr);
            EXPECT_EQ (message->getTitle(), "Preset not loaded.");
            EXPECT_EQ (numbers(), before);
            EXPECT_EQ (steps(), stepsBefore);
            continue;
        }
        EXPECT_EQ (message, nullptr);
        EXPECT_EQ (numbers(), loadedClean);
        EXPECT_EQ (steps(), stepsBefore + 1);
        history.undo();
        pumpUntil ([&] { return numbers() == before; });
        EXPECT_EQ (numbers(), before);
    }
}

namespace
{
// An expanded editor as its preset bar sees it: records what it is given to load.
struct RecordingOwner : EditorPresetOwner
{
    void handleCtrlPanelCommand (int) override {}
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String&) override { return juce::XmlElement ("Preset"); }
    void loadEditorPreset (const juce::ValueTree& presetRoot) override { loaded.push_back (presetRoot); }

    std::vector<juce::ValueTree> loaded;
};
} // namespace

// The step and curve editors' preset bars read through the same door.
TEST (StuffedDocuments, anEditorPresetPastItsLimitIsRefusedWithAMessage)
{
    juce::XmlElement valid ("Preset");
    for (int k = 1; k <= 16; ++k)
        valid.setAttribute ("l" + juce::String (k % 10), 0.5);
    valid.setAttribute ("presetname", "Steps");

    for (const auto* extension : { ".mstpsq", ".mshpr" })
        for (const auto& stuffed : StuffedDocuments::of (valid, DocumentLimit::unitPreset))
        {
            const auto context = juce::String (extension) + ", " + stuffed.what;
            TempFolder folder;
            folder.fileOfBytes ("Stuffed" + juce::String (extension), stuffed.bytes);
            RecordingUi ui;
            RecordingOwner owner;
            EditorPresetFiles files (extension, ui, [&owner]() -> EditorPresetOwner* { return &owner; });
            files.getMenu (folder.root.getFullPathName());
            files.presetLoadHandler (0);
            if (stuffed.withinLimit)
            {
                EXPECT_TRUE (ui.messages.empty()) << context;
                ASSERT_EQ (owner.loaded.size(), 1u) << context;
                EXPECT_EQ ((double) owner.loaded[0]["l1"], 0.5) << context;
            }
            else
            {
                EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::documentRefused }) << context;
                EXPECT_TRUE (owner.loaded.empty()) << context;
            }
        }
}
