// What a load admits, the plug-in saves as a document that loads again to the same state:
// a value JUCE writes longer than it reads, numbers from unit presets spelt as long as a
// file allows, and an editor that completes the units of a state at the limit can never
// make a session's save one that its own limit refuses.
#include "panels/mod/Mod_LfoPanel.h"
#include "plugin/HeaviestSave.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "support/StuffedDocuments.h"
#include "unit/editor/mod/ModRackRig.h"
#include "unit/editor/presets/PresetTestSupport.h"
#include "unit/editor/presets/UnitPresetFromMenu.h"
#include "widgets/presets/MainPresetManager.h"

#include <gtest/gtest.h>

namespace
{
std::string chunkTextOf (QOVantorAudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return { static_cast<const char*> (chunk.getData()) + 8, chunk.getSize() - 9 };
}

void loadChunkText (QOVantorAudioProcessor& processor, const std::string& text)
{
    const auto chunk = StuffedDocuments::chunkOf (text);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

std::unique_ptr<juce::XmlElement> parsed (const std::string& text) { return XmlCounts::read (text); }

// The saved state is admitted again, and a fresh instance that loads it saves the same
// state (a load keeps the order of the properties a tree held before).
void expectLoadsAgainUnchanged (const std::string& saved, const juce::String& context)
{
    EXPECT_TRUE (StuffedDocuments::stateAdmits (saved)) << context;
    QOVantorAudioProcessor reopened;
    loadChunkText (reopened, saved);
    EXPECT_TRUE (parsed (chunkTextOf (reopened))->isEquivalentTo (parsed (saved).get(), true)) << context;
}

// A state with the rack order of three units whose trees it lacks, as a state written
// without an editor holds them: an editor that opens on it writes each unit whole.
juce::XmlElement stateWithBareUnits()
{
    QOVantorAudioProcessor source;
    source.setValueToValueTree (2, 0.3f);
    source.modMainTree.setProperty ("M_Z0_b0", "MOD:10 90 170", nullptr);
    return source.getXmlStateForSaveingPreset ({});
}

// The state with `count` of `piece` in a single-quoted value of its main tree.
std::string withQuotedValue (const juce::XmlElement& state, std::size_t count, const std::string& piece)
{
    auto text = StuffedDocuments::bytesOf (StuffedDocuments::textOf (state));
    const auto at = text.find ("<maintree ") + 10;
    return text.insert (at, "q='" + StuffedDocuments::repeated (piece, count) + "' ");
}

using StuffedDocuments::mostAdmitted;

// Whether the editor has written whole the three units the state's rack names.
bool unitsWritten (const QOVantorAudioProcessor& processor)
{
    for (const auto* head : { "M_A0_", "M_B0_", "M_D0_" })
        if (! processor.modMainTree.getChildWithName (head).isValid())
            return false;
    return true;
}

// What the processor saves after it loads the state: with its editor open, once the
// editor has written the units.
std::string savedAfterLoading (const std::string& text, bool editorOpen)
{
    if (! editorOpen)
    {
        QOVantorAudioProcessor processor;
        loadChunkText (processor, text);
        return chunkTextOf (processor);
    }
    EditorRig rig;
    loadChunkText (rig.processor, text);
    EXPECT_TRUE (pumpUntil ([&] { return unitsWritten (rig.processor); }) && rig.awaitModRack()) << "the editor wrote the units";
    return chunkTextOf (rig.processor);
}

// Characters JUCE writes as references, longer than the UTF-8 it read them from.
struct WrittenLonger
{
    const char* what;
    std::string read, written;
};

const WrittenLonger writtenLonger[] = {
    { "two-byte U+00E9", "\xC3\xA9", "&#233;" },
    { "three-byte U+20AC", "\xE2\x82\xAC", "&#8364;" },
    { "four-byte U+1F3B5", "\xF0\x9F\x8E\xB5", "&#127925;" },
};
} // namespace

// JUCE writes '"' as "&quot;": a state whose quotes fit the limit as read but not as
// written is refused, and one whose written form fits saves and loads again. Before, a
// 706 KB state of 700,000 quotes loaded and saved as 4.2 MB, which its reload refused.
TEST (StateRoundTrip, aValueIsWeighedAsJuceWritesIt)
{
    const auto state = stateWithBareUnits();
    const auto most = mostAdmitted ([&] (std::size_t n) { return withQuotedValue (state, n, "\""); }, DocumentLimit::state.bytes);
    ASSERT_GT (most, 1000u);

    for (const auto& [count, admitted] : { std::pair { most, true }, std::pair { most + 1, false }, std::pair<std::size_t, bool> { 700000, false } })
    {
        const auto text = withQuotedValue (state, count, "\"");
        ASSERT_LE (text.size(), DocumentLimit::state.bytes);
        QOVantorAudioProcessor processor;
        const auto before = chunkTextOf (processor);
        loadChunkText (processor, text);
        const auto saved = chunkTextOf (processor);
        const auto context = juce::String ((juce::int64) count) + " quotes";
        if (! admitted)
        {
            EXPECT_TRUE (saved == before) << context;
            continue;
        }
        EXPECT_NE (saved.find ("&quot;&quot;"), std::string::npos) << context;
        expectLoadsAgainUnchanged (saved, context);
    }
}

// JUCE writes a character it read from bytes that are no UTF-8 as a reference, up to
// "&#4194303;": a state of such references at its limit saves as one that loads again.
TEST (StateRoundTrip, referencesPastUnicodeAtTheLimitSaveAsAStateThatLoadsAgain)
{
    const auto state = stateWithBareUnits();
    const std::string reference = "&#4194303;";
    const auto stuffed = [&] (std::size_t n) { return withQuotedValue (state, n, reference); };
    const auto most = mostAdmitted (stuffed, DocumentLimit::state.bytes / reference.size());
    ASSERT_GT (most, 1000u);

    QOVantorAudioProcessor processor;
    loadChunkText (processor, stuffed (most));
    const auto saved = chunkTextOf (processor);
    EXPECT_NE (saved.find (reference + reference), std::string::npos);
    expectLoadsAgainUnchanged (saved, "references");
}

// JUCE writes every character past ASCII as a reference ("&#233;" for the two bytes of
// U+00E9): a state of such characters at its limit saves, with the editor open or not, as
// one that loads again.
TEST (StateRoundTrip, charactersWrittenLongerThanReadAtTheLimitSaveAsAStateThatLoadsAgain)
{
    const auto state = stateWithBareUnits();
    for (const auto& c : writtenLonger)
    {
        const auto stuffed = [&] (std::size_t n) { return withQuotedValue (state, n, c.read); };
        const auto text = stuffed (mostAdmitted (stuffed, DocumentLimit::state.bytes / c.read.size()));
        for (const bool editorOpen : { false, true })
        {
            const auto context = juce::String (c.what) + (editorOpen ? ", editor open" : ", no editor");
            const auto saved = savedAfterLoading (text, editorOpen);
            EXPECT_NE (saved.find (c.written + c.written), std::string::npos) << context;
            expectLoadsAgainUnchanged (saved, context);
        }
    }
}

// A main preset of such characters at the limit of its load, loaded with the editor open,
// saves over itself as a preset that loads again, and the session's state loads again.
TEST (StateRoundTrip, aPresetOfCharactersWrittenLongerThanReadAtTheLimitSavesAsOneThatLoadsAgain)
{
    const auto state = stateWithBareUnits();
    TempFolder folder;
    const auto file = folder.root.getChildFile ("Stuffed.qovantfree");
    const auto writePreset = [&file] (const std::string& bytes) { file.replaceWithData (bytes.data(), bytes.size()); };
    const auto loadsPreset = [&file] (QOVantorAudioProcessor& processor)
    {
        RecordingUi ui;
        RecordingLauncher launcher;
        return MainPresetManager (processor, ui, launcher).loadPresetWithFile (file);
    };
    const auto presetAdmits = [&] (const std::string& bytes)
    {
        writePreset (bytes);
        QOVantorAudioProcessor processor;
        return loadsPreset (processor);
    };

    for (const auto& c : writtenLonger)
    {
        const auto stuffed = [&] (std::size_t n) { return withQuotedValue (state, n, c.read); };
        writePreset (stuffed (mostAdmitted (stuffed, DocumentLimit::state.bytes / c.read.size(), presetAdmits)));

        EditorRig rig;
        RecordingUi ui;
        RecordingLauncher launcher;
        MainPresetManager presets (rig.processor, ui, launcher);
        ASSERT_TRUE (presets.loadPresetWithFile (file)) << c.what;
        ASSERT_TRUE (pumpUntil ([&] { return unitsWritten (rig.processor); }) && rig.awaitModRack()) << c.what;
        presets.savePreset (0);
        EXPECT_TRUE (ui.messages.empty()) << c.what;
        EXPECT_TRUE (file.loadFileAsString().contains (juce::String (c.written + c.written))) << c.what;

        QOVantorAudioProcessor reopened;
        EXPECT_TRUE (loadsPreset (reopened)) << c.what;
        EXPECT_TRUE (parsed (chunkTextOf (reopened))->isEquivalentTo (parsed (chunkTextOf (rig.processor)).get(), true)) << c.what;
        expectLoadsAgainUnchanged (chunkTextOf (rig.processor), juce::String (c.what) + ", the session");
    }
}

// An editor that opens on a state at the limit writes every unit its rack names whole:
// what it saves then is admitted again and reloads to the same state.
TEST (StateRoundTrip, aStateAtTheLimitSavesAsOneThatLoadsAgainWithTheEditorOpen)
{
    const auto state = stateWithBareUnits();
    const auto stuffed = [&state] (std::size_t n)
    {
        juce::XmlElement copy (state);
        StuffedDocuments::addJunkAttributes (*copy.getChildByName ("maintree"), n, DocumentLimit::state.attributesOnOneElement);
        return StuffedDocuments::bytesOf (StuffedDocuments::textOf (copy));
    };
    const auto text = stuffed (mostAdmitted (stuffed, DocumentLimit::state.attributes));

    const auto saved = savedAfterLoading (text, true);
    EXPECT_GT (saved.size(), text.size());
    expectLoadsAgainUnchanged (saved, "saved with the editor open");
}

// A unit preset's numbers enter the state as numbers, however long a file spells them:
// loading many such presets leaves the state's heaviest save where it was. Before, 77
// loads of presets within their limit grew a state to 4.6 MB, which its reload refused.
TEST (StateRoundTrip, unitPresetsSpellingLongNumbersLeaveTheStateAsHeavyAsItWas)
{
    TempFolder presets;
    ModRackRig rack;
    rack.rig.processor.modPresetFolderPath = presets.root.getFullPathName();
    auto& lfo = rack.add<Mod_LfoPanel> (ModIds::firstLfo);
    const auto weigh = [&]
    {
        auto& p = rack.rig.processor;
        return HeaviestSave::of ({ p.mainTree, p.filterMainTree, p.modMainTree, p.fxMainTree, p.trigSeqTree }).bytes;
    };
    const auto before = weigh();

    auto preset = UnitPresetFromMenu::movedFrom (lfo);
    const auto spelt = [] (double value) { return juce::String (value, 6) + juce::String::repeatedString ("0", 7000); };
    for (int i = 0; i < preset.getNumAttributes(); ++i)
        if (preset.getAttributeName (i) != "presetname")
            preset.setAttribute (preset.getAttributeName (i), spelt (preset.getAttributeValue (i).getDoubleValue()));
    const auto text = StuffedDocuments::bytesOf (preset.toString());
    ASSERT_TRUE (XmlCounts::admits (DocumentLimit::unitPreset, text));

    for (int load = 0; load < 3; ++load)
    {
        UnitPresetFromMenu::choose (lfo, text, presets.root);
        pump (50);
        EXPECT_EQ (weigh(), before) << "load " << load;
    }
    expectLoadsAgainUnchanged (chunkTextOf (rack.rig.processor), "after the preset loads");
}
