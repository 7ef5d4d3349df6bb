// Documents from outside stuffed with names no real document holds, up to each reader's
// limit, and far past it: loading one and saving after it costs time linear in the
// stuffing, the heaviest document a limit admits still loads and saves in well under a
// second, and one past the limit is refused after reading one byte past it.
#include "plugin/HeaviestSave.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "plugin/StrictXmlReader.h"
#include "support/ScopedHome.h"
#include "support/StoredTails.h"
#include "support/StuffedDocuments.h"
#include "support/UniqueTempFolder.h"
#include "widgets/presets/PresetFileIo.h"
#include "widgets/presets/UnitPresetDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

namespace
{
constexpr int eighths = 8;

// The attributes a limit counts of a clean document: a state as a load weighs it (its
// heaviest save), anything else as the reader counts it.
std::size_t weighedAttributes (const juce::XmlElement& clean, const DocumentLimit& limit)
{
    if (&limit != &DocumentLimit::state)
        return StuffedDocuments::censusOf (StuffedDocuments::textOf (clean)).attributes;
    std::vector<juce::ValueTree> trees;
    for (const auto* tree : clean.getChildIterator())
        trees.push_back (juce::ValueTree::fromXml (*tree));
    return HeaviestSave::of (trees).attributes;
}

// Junk attributes in eighths of the room a limit leaves over the clean document.
std::size_t junkFor (const DocumentLimit& limit, const juce::XmlElement& clean, std::int64_t eighthsOfRoom)
{
    return (limit.attributes - weighedAttributes (clean, limit)) * (std::size_t) eighthsOfRoom / eighths;
}

juce::String stuffedText (const juce::XmlElement& clean, std::size_t junk, const DocumentLimit& limit, const juce::String& target)
{
    juce::XmlElement copy (clean);
    StuffedDocuments::addJunkAttributes (*StuffedDocuments::targetIn (copy, target), junk, limit.attributesOnOneElement);
    const auto text = StuffedDocuments::textOf (copy);
    const auto bytes = StuffedDocuments::bytesOf (text);
    if (! (&limit == &DocumentLimit::state ? StuffedDocuments::stateAdmits (bytes) : XmlCounts::admits (limit, bytes)))
        throw std::logic_error ("stuffing past the limit");
    return text;
}

void reportJunk (benchmark::State& state, std::size_t junk)
{
    state.counters["junk_attributes"] = (double) junk;
    // Seconds per junk attribute: the same at every size when the cost is linear.
    state.counters["per_junk_attribute"] = benchmark::Counter ((double) junk, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A processor whose main tree, which a load keeps, holds the stuffing of eighths k.
struct StuffedProcessor
{
    explicit StuffedProcessor (benchmark::State& state)
    {
        const auto clean = processor.getXmlStateForSaveingPreset ({});
        junk = junkFor (DocumentLimit::state, clean, state.range (0));
        chunk = StuffedDocuments::chunkOf (StuffedDocuments::bytesOf (stuffedText (clean, junk, DocumentLimit::state, "maintree")));
    }

    void load() { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); }

    juce::ScopedJuceInitialiser_GUI gui;
    ScopedHome home;
    QOVantorAudioProcessor processor;
    std::size_t junk = 0;
    juce::MemoryBlock chunk;
};
} // namespace

// The strict reader alone, reading and building the clean document of each kind (a state,
// an LFO's unit preset, the settings) stuffed up to its limit: as many bytes a second at
// every size.
static void BM_DocumentStrictRead (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ScopedHome home;
    QOVantorAudioProcessor processor;
    processor.getSettingFile();
    processor.updateAndSaveSettingFile();
    juce::XmlElement lfo ("Preset");
    for (char letter = 'a'; letter <= 'z'; ++letter)
        lfo.setAttribute (juce::String::charToString (letter) + "0", 0.25);
    lfo.setAttribute ("presetname", "Stuffed");

    const auto clean = std::array { processor.getXmlStateForSaveingPreset ({}), lfo, *juce::parseXML (processor.settingsFile.getFile()) };
    const auto& limit = *std::array { &DocumentLimit::state, &DocumentLimit::unitPreset, &DocumentLimit::settings }[(std::size_t) state.range (0)];
    const auto& document = clean[(std::size_t) state.range (0)];
    const auto junk = junkFor (limit, document, state.range (1));
    const auto text = StuffedDocuments::bytesOf (stuffedText (document, junk, limit, {}));
    for (auto _ : state)
        benchmark::DoNotOptimize (StrictXmlReader::read (text, limit));
    state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) text.size());
    state.SetLabel (std::array { "state", "unit preset", "settings" }[(std::size_t) state.range (0)]);
    reportJunk (state, junk);
}
BENCHMARK (BM_DocumentStrictRead)->ArgsProduct ({ { 0, 1, 2 }, benchmark::CreateDenseRange (0, eighths, 2) })->Unit (benchmark::kMillisecond);

// The host restores a session: the chunk is read, built, weighed and loaded into the trees.
static void BM_DocumentStateChunkLoad (benchmark::State& state)
{
    StuffedProcessor stuffed (state);
    for (auto _ : state)
        stuffed.load();
    reportJunk (state, stuffed.junk);
}
BENCHMARK (BM_DocumentStateChunkLoad)->DenseRange (0, eighths, 2)->Unit (benchmark::kMillisecond);

// Every save after that load: what the load kept is written again.
static void BM_DocumentStateSaveAfterLoad (benchmark::State& state)
{
    StuffedProcessor stuffed (state);
    stuffed.load();
    for (auto _ : state)
    {
        juce::MemoryBlock saved;
        stuffed.processor.getStateInformation (saved);
        benchmark::DoNotOptimize (saved.getData());
    }
    reportJunk (state, stuffed.junk);
}
BENCHMARK (BM_DocumentStateSaveAfterLoad)->DenseRange (0, eighths, 2)->Unit (benchmark::kMillisecond);

// A unit preset chosen from a menu: the file read and built within its limit, and matched
// to an LFO's properties. The unit keeps nothing of the junk, so its next save is clean.
static void BM_DocumentUnitPresetLoad (benchmark::State& state)
{
    juce::ValueTree unit ("M_A0_");
    juce::XmlElement clean ("Preset");
    for (char letter = 'a'; letter <= 'z'; ++letter)
        for (int digit = 0; digit < 5; ++digit)
        {
            const auto suffix = juce::String::charToString (letter) + juce::String (digit);
            unit.setProperty ("M_A0_" + suffix, 0.0, nullptr);
            clean.setAttribute (suffix, 0.25);
        }
    clean.setAttribute ("presetname", "Stuffed");
    const auto junk = junkFor (DocumentLimit::unitPreset, clean, state.range (0));
    const auto folder = uniqueTempFolder ("qo-bench");
    const auto file = folder.getChildFile ("Stuffed.mlfo");
    folder.createDirectory();
    file.replaceWithText (stuffedText (clean, junk, DocumentLimit::unitPreset, {}));

    juce::UndoManager undo;
    for (auto _ : state)
    {
        const auto read = PresetFileIo::readDocument (file, DocumentLimit::unitPreset);
        undo.beginNewTransaction();
        UnitPresetDocument::apply (juce::ValueTree::fromXml (*read.document), unit, "M_A0_", {}, nullptr, &undo);
        undo.undo();
    }
    reportJunk (state, junk);
    folder.deleteRecursively();
}
BENCHMARK (BM_DocumentUnitPresetLoad)->DenseRange (0, eighths, 2)->Unit (benchmark::kMillisecond);

// A worst case far past any limit: a 16 MB unit preset of 1.3 million
// attributes is refused after reading one byte past the limit.
static void BM_DocumentFarPastTheLimitRefused (benchmark::State& state)
{
    juce::MemoryOutputStream text;
    text << "<Preset";
    for (int i = 0; i < 1300000; ++i)
        text << " a" << i << "=\"0\"";
    text << "/>";
    const auto folder = uniqueTempFolder ("qo-bench");
    const auto file = folder.getChildFile ("Huge.mlfo");
    folder.createDirectory();
    file.replaceWithText (text.toString());
    for (auto _ : state)
        benchmark::DoNotOptimize (PresetFileIo::readDocument (file, DocumentLimit::unitPreset).refused);
    folder.deleteRecursively();
}
BENCHMARK (BM_DocumentFarPastTheLimitRefused)->Unit (benchmark::kMicrosecond);

// A new instance reads its settings file.
static void BM_DocumentSettingsLoad (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ScopedHome home;
    std::size_t junk = 0;
    {
        PluginSettingState settings;
        settings.getSettingFile();
        settings.updateAndSaveSettingFile();
        const auto file = settings.settingsFile.getFile();
        const auto clean = juce::parseXML (file);
        junk = junkFor (DocumentLimit::settings, *clean, state.range (0));
        file.replaceWithText (stuffedText (*clean, junk, DocumentLimit::settings, {}));
    }
    for (auto _ : state)
    {
        PluginSettingState settings;
        settings.getSettingFile();
    }
    reportJunk (state, junk);
}
BENCHMARK (BM_DocumentSettingsLoad)->DenseRange (0, eighths, 2)->Unit (benchmark::kMillisecond);

namespace
{
// The shapes of a document that cost JUCE's parser the most per byte.
enum class Shape
{
    plain,                  // one long value of plain characters, to compare with
    references,             // one value of nothing but references
    attributesOnOneElement, // as many as the limit allows, names used once
    nesting                 // chains as deep as the limit allows, as many as it allows
};
constexpr const char* shapeNames[] = { "plain value", "references in one value", "attributes on one element", "nesting" };

// A document of one shape filled to exactly the limit's bytes with one plain value.
std::string atTheLimit (const DocumentLimit& limit, Shape shape)
{
    std::string attributes, inner;
    switch (shape)
    {
        case Shape::plain: break;
        case Shape::references: attributes = " r=\"" + StuffedDocuments::repeated ("&lt;", limit.bytes / 4 - 64) + "\""; break;
        case Shape::attributesOnOneElement:
            for (std::size_t i = 1; i < limit.attributesOnOneElement; ++i)
                attributes += " a" + std::to_string (i) + "=\"0\"";
            break;
        case Shape::nesting:
        {
            const auto levels = limit.depth - 1;
            const auto chain = StuffedDocuments::repeated ("<n>", levels) + StuffedDocuments::repeated ("</n>", levels);
            inner = StuffedDocuments::repeated (chain, (limit.elements - 1) / levels);
            break;
        }
    }
    auto text = "<R" + attributes + " f=\"\">" + inner + "</R>";
    text.insert (text.find (" f=\"") + 4, limit.bytes - text.size(), 'x');
    if (! XmlCounts::admits (limit, text))
        throw std::logic_error ("shape past the limit");
    return text;
}
} // namespace

// Each kind's document at its limit in the shapes that cost JUCE's parser the most, read
// by the strict reader and, on the same bytes, by JUCE's parser (which reads a value of
// references in quadratic time: expect that row to take about a minute for a state).
static void BM_DocumentWorstShapes (benchmark::State& state)
{
    const auto kind = (std::size_t) state.range (0);
    const auto shape = (std::size_t) state.range (1);
    const bool juceParser = state.range (2) != 0;
    const auto& limit = *std::array { &DocumentLimit::state, &DocumentLimit::unitPreset, &DocumentLimit::settings }[kind];
    const auto text = atTheLimit (limit, (Shape) shape);
    for (auto _ : state)
        if (juceParser)
            benchmark::DoNotOptimize (juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size())));
        else
            benchmark::DoNotOptimize (StrictXmlReader::read (text, limit));
    state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) text.size());
    const auto kindName = std::array { "state", "unit preset", "settings" }[kind];
    state.SetLabel (std::string (kindName) + ", " + shapeNames[shape] + (juceParser ? ", JUCE's parser" : ", strict reader"));
}
BENCHMARK (BM_DocumentWorstShapes)->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2, 3 }, { 0, 1 } })->Unit (benchmark::kMillisecond);

namespace
{
// A state stuffed in each way as far as a load admits, in the main tree, which a load
// keeps, and the same bytes as the references with plain characters in their place.
const std::vector<StuffedDocument>& statesAtTheLimit()
{
    static const auto documents = []
    {
        juce::ScopedJuceInitialiser_GUI gui;
        ScopedHome home;
        QOVantorAudioProcessor processor;
        std::vector<StuffedDocument> within;
        for (auto& document :
             StuffedDocuments::of (processor.getXmlStateForSaveingPreset ({}), DocumentLimit::state, "maintree", StuffedDocuments::stateAdmits))
            if (document.withinLimit)
                within.push_back (document);
        auto plain = *std::find_if (within.begin(), within.end(), [] (const auto& d) { return d.what.startsWith ("references"); });
        plain.what = "a plain value as long as the references";
        for (auto at = plain.bytes.find ("&lt;"); at != std::string::npos; at = plain.bytes.find ("&lt;", at))
            plain.bytes.replace (at, 4, "xxxx");
        within.push_back (plain);
        return within;
    }();
    return documents;
}
} // namespace

// The host restores a session stuffed in each way as far as a load admits: every shape
// loads within a few times the plain document of the same size.
static void BM_DocumentStateChunkLoadAtTheLimit (benchmark::State& state)
{
    const auto& document = statesAtTheLimit()[(std::size_t) state.range (0)];
    juce::ScopedJuceInitialiser_GUI gui;
    ScopedHome home;
    QOVantorAudioProcessor processor;
    const auto chunk = StuffedDocuments::chunkOf (document.bytes);
    for (auto _ : state)
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    if (! processor.lastChunkLoaded())
        state.SkipWithError ("the stuffed state was refused");
    state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) document.bytes.size());
    state.SetLabel (document.what.toStdString());
}
BENCHMARK (BM_DocumentStateChunkLoadAtTheLimit)->DenseRange (0, 6)->Unit (benchmark::kMillisecond);

namespace
{
// What the plug-in's VST3 wrapper does with the tail of a stored state before the chunk
// loads: split it off, then read the bypass from its private block.
std::optional<bool> readTail (const juce::MemoryBlock& stored)
{
    const auto split = StoredComponentState::split (stored.getData(), stored.getSize());
    return WrapperPrivateBlock::readBypass (split->privateBlock.data, split->privateBlock.size);
}

// The most distinct properties a private block holds within its limit.
int mostJunkPropertiesWithinTheLimit()
{
    int junk = 0;
    while (StoredTails::distinctProperties (junk + 1).getSize() <= WrapperPrivateBlock::maxBytes)
        ++junk;
    return junk;
}
} // namespace

// A host restores a session: the tail is checked and the private block read, stuffed
// with distinct properties (each looked up among all before it by JUCE's own reader) in
// eighths of what its limit holds.
static void BM_DocumentStoredTailLoad (benchmark::State& state)
{
    const auto junk = mostJunkPropertiesWithinTheLimit() * (int) state.range (0) / eighths;
    const auto block = StoredTails::distinctProperties (junk);
    const auto stored = StoredTails::stored (StuffedDocuments::chunkOf ("<QOVANTORFREE/>"), block);
    for (auto _ : state)
        benchmark::DoNotOptimize (readTail (stored));
    state.counters["junk_properties"] = junk;
    state.counters["block_bytes"] = (double) block.getSize();
    state.counters["per_junk_property"] = benchmark::Counter ((double) junk, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_DocumentStoredTailLoad)->DenseRange (0, eighths, 2)->Unit (benchmark::kNanosecond);

// Far past the limit: 80,000 distinct properties (0.8 MB), which took JUCE's reader
// seconds, and 200,000 nested trees (1 MB), which overflowed its stack.
static void BM_DocumentStoredTailFarPastTheLimit (benchmark::State& state)
{
    const auto block = state.range (0) == 0 ? StoredTails::distinctProperties (80000) : StoredTails::nested (200000);
    const auto stored = StoredTails::stored (StuffedDocuments::chunkOf ("<QOVANTORFREE/>"), block);
    for (auto _ : state)
        benchmark::DoNotOptimize (readTail (stored));
    state.counters["block_bytes"] = (double) block.getSize();
}
BENCHMARK (BM_DocumentStoredTailFarPastTheLimit)->Arg (0)->Arg (1)->Unit (benchmark::kNanosecond);
