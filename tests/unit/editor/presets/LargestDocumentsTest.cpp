// The largest document of each kind that the plug-in writes itself, weighed against its
// limit: both racks full of every unit kind with every control bound, the longest names,
// full curves, every number as long as a double is written, in the chunk's single line
// and in a preset file's wrapped lines. A limit that falls below a generous multiple of
// its real document would one day refuse a user's own session.
#include "data/ModId.h"
#include "panels/fx/FX_UnitPanelBase.h"
#include "panels/mod/MacroUnitPanel.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "panels/mod/shaper/ShaperCurveTree.h"
#include "plugin/DocumentLimit.h"
#include "plugin/HeaviestSave.h"
#include "support/StuffedDocuments.h"
#include "unit/editor/fx/FxRackRig.h"
#include "widgets/rack/QoRackUnitPanelBase.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace
{
// What a limit keeps over its largest real document, in every count but the depth, and
// the levels it keeps over the real depth.
constexpr std::size_t leastMultiple = 4;
constexpr std::size_t leastSpareLevels = 4;

juce::String fullModRack()
{
    juce::String order ("MOD:");
    for (const auto& kind : modUnitKinds)
        for (int n = 0; n < kind.numUnits; ++n)
            order << juce::String ((kind.firstId + n + 1) * 10) << " ";
    return order.trimEnd();
}

juce::String fullFxRack()
{
    juce::String order ("FX:");
    for (FxId id = 0; id < FxIds::numUnits; ++id)
        order << juce::String ((id + 1) * 10) << " ";
    return order.trimEnd();
}

ShaperPointList fullCurve()
{
    ShaperPointList points;
    for (int k = 0; k < ShaperData::maxPoints; ++k)
        points.emplace_back ((float) k / (float) (ShaperData::maxPoints - 1), 0.5f + 0.4f * std::sin ((float) k), k % 2 == 0 ? 0.3f : -0.3f);
    return points;
}

// Every number as long as JUCE writes a double ("-0.30000001192092896").
void lengthenNumbers (juce::XmlElement& e)
{
    for (int i = 0; i < e.getNumAttributes(); ++i)
        if (e.getAttributeValue (i).containsOnly ("-0123456789.e") && e.getAttributeValue (i).isNotEmpty())
            e.setAttribute (e.getAttributeName (i), "-0.30000001192092896");
    for (auto* child : e.getChildIterator())
        lengthenNumbers (*child);
}

// The heavier of the document's two texts in every count.
XmlCensus weigh (juce::XmlElement document)
{
    lengthenNumbers (document);
    const auto line = StuffedDocuments::censusOf (StuffedDocuments::textOf (document));
    const auto file = StuffedDocuments::censusOf (document.toString());
    auto most = line;
    most.bytes = std::max (line.bytes, file.bytes);
    return most;
}

void heaviest (XmlCensus& most, const XmlCensus& other)
{
    most.bytes = std::max (most.bytes, other.bytes);
    most.elements = std::max (most.elements, other.elements);
    most.attributes = std::max (most.attributes, other.attributes);
    most.mostAttributesOnOneElement = std::max (most.mostAttributesOnOneElement, other.mostAttributesOnOneElement);
    most.depth = std::max (most.depth, other.depth);
}

void expectRoomFor (const char* kind, const XmlCensus& real, const DocumentLimit& limit)
{
    std::cout << kind << ": " << real.bytes << " bytes, " << real.elements << " elements, " << real.attributes << " attributes, "
              << real.mostAttributesOnOneElement << " on one element, depth " << real.depth << std::endl;
    EXPECT_LE (real.bytes * leastMultiple, limit.bytes) << kind;
    EXPECT_LE (real.elements * leastMultiple, limit.elements) << kind;
    EXPECT_LE (real.attributes * leastMultiple, limit.attributes) << kind;
    EXPECT_LE (real.mostAttributesOnOneElement * leastMultiple, limit.attributesOnOneElement) << kind;
    EXPECT_LE (real.depth + leastSpareLevels, limit.depth) << kind;
}

// Both racks full, every unit's controls bound, the longest names and curves in place.
struct FullRig
{
    FullRig()
    {
        auto& processor = rack.rig.processor;
        processor.modMainTree.setProperty ("M_Z0_b0", fullModRack(), nullptr);
        rack.rig.mainPanel().presetChanged();
        rack.load (fullFxRack());
        EXPECT_TRUE (rack.rig.awaitModRack() && rack.awaitRack()) << "both racks are built";

        // The character JUCE writes longest ("&#1114111;"), as many as a name takes.
        const auto longestName = juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) 0x10ffff), MacroUnitPanel::maxNameLength);
        const auto& macros = modUnitKind (ModKind::macro);
        for (int m = 0; m < macros.numUnits * macros.outputsPerUnit; ++m)
            if (auto unit = processor.modMainTree.getChildWithName ("M_H" + juce::String (m / macros.outputsPerUnit * macros.outputsPerUnit) + "_");
                unit.isValid())
                unit.setProperty ("M_H" + juce::String (m) + "_g0", longestName, nullptr);
        const auto& shapers = modUnitKind (ModKind::shaper);
        for (int n = 0; n < shapers.numUnits; ++n)
        {
            const auto head = "M_F" + juce::String (n) + "_";
            auto editorTree = ShaperCurveTree::findOrAppend (processor.modMainTree.getChildWithName (head));
            ShaperCurveTree (head).write (editorTree, fullCurve(), nullptr);
        }
        // As many bytes as a file name takes, in the one JUCE writes longest ("&quot;").
        processor.setPresetName (juce::String::repeatedString ("\"", longestFileName));
    }

    std::vector<QoRackUnitPanelBase*> unitPanels()
    {
        std::vector<QoRackUnitPanelBase*> panels;
        auto& mod = rack.rig.mainPanel().modRackPanel.rackContent;
        for (int i = 0; i < mod.getNumUnits(); ++i)
            panels.push_back (mod.getUnitPanel (i));
        for (const auto& entry : rack.content().getOrder())
            panels.push_back (rack.content().findPanel (entry.id));
        return panels;
    }

    static constexpr int longestFileName = 255;
    FxRackRig rack;
};
} // namespace

TEST (LargestDocuments, fitWellWithinTheirLimits)
{
    FullRig full;
    auto& processor = full.rack.rig.processor;
    const auto panels = full.unitPanels();
    std::size_t modUnits = 0;
    for (const auto& kind : modUnitKinds)
        modUnits += (std::size_t) kind.numUnits;
    ASSERT_EQ (panels.size(), modUnits + (std::size_t) FxIds::numUnits);

    expectRoomFor ("state", weigh (processor.getXmlStateForSaveingPreset ({})), DocumentLimit::state);
    // A load weighs every state as at least the heaviest state the plug-in writes.
    expectRoomFor ("state as a load weighs it", HeaviestSave::of ({}), DocumentLimit::state);

    XmlCensus unitPresets;
    const auto presetName = juce::String::repeatedString ("P", FullRig::longestFileName);
    for (auto* panel : panels)
        heaviest (unitPresets, weigh (panel->getXmlStateForSaveingPreset (presetName)));
    // The curve editor's preset is a shaper's curve alone.
    auto curve = ShaperCurveTree::toShortForm (fullCurve()).createXml();
    curve->setAttribute ("presetname", presetName);
    heaviest (unitPresets, weigh (*curve));
    expectRoomFor ("unit preset", unitPresets, DocumentLimit::unitPreset);

    // Settings with both folders as long as a path can be, in the character JUCE writes
    // longest ("&quot;").
    const auto longestPath = "/" + juce::String::repeatedString ("\"", 4094);
    processor.presetFolderValue = longestPath;
    processor.modPresetFolderPath = longestPath;
    processor.updateAndSaveSettingFile();
    const auto settingsFile = processor.settingsFile.getFile();
    ASSERT_TRUE (settingsFile.existsAsFile());
    expectRoomFor ("settings", weigh (*juce::parseXML (settingsFile)), DocumentLimit::settings);
}

namespace
{
// A unit preset as the previous edition wrote it: every property of the unit under the
// last two characters of its name (the lane as "_0", a curve's points as two digits).
juce::XmlElement previousEditionUnitPreset (const juce::ValueTree& unit)
{
    juce::ValueTree preset ("Preset");
    for (int i = 0; i < unit.getNumProperties(); ++i)
        preset.setProperty (unit.getPropertyName (i).toString().getLastCharacters (2), unit[unit.getPropertyName (i)], nullptr);
    auto xml = preset.createXml();
    xml->setAttribute ("presetname", "Written before");
    return *xml;
}

juce::ValueTree unitTreeOf (QoRackUnitPanelBase& panel)
{
    if (auto* mod = dynamic_cast<Mod_UnitPanelBase*> (&panel))
        return mod->getUnitTree();
    return dynamic_cast<FX_UnitPanelBase&> (panel).getUnitTree();
}
} // namespace

// Every document the full editor writes, and every unit preset the previous edition
// wrote from it, the strict reader builds as JUCE's parser builds it: in the chunk's
// single line and in a preset file's wrapped lines.
TEST (LargestDocuments, everyDocumentWrittenNowOrBeforeIsReadAsJuceReadsIt)
{
    FullRig full;
    std::vector<std::pair<juce::String, juce::XmlElement>> documents;
    documents.emplace_back ("the state", full.rack.rig.processor.getXmlStateForSaveingPreset ({}));
    for (auto* panel : full.unitPanels())
    {
        const auto unit = unitTreeOf (*panel);
        documents.emplace_back (unit.getType().toString() + " unit preset", panel->getXmlStateForSaveingPreset ("Written now"));
        documents.emplace_back (unit.getType().toString() + " unit preset, as written before", previousEditionUnitPreset (unit));
    }
    auto curve = ShaperCurveTree::toShortForm (fullCurve()).createXml();
    curve->setAttribute ("presetname", "Curve");
    documents.emplace_back ("a curve preset", *curve);

    for (const auto& [what, document] : documents)
        for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
        {
            const auto text = document.toString (format);
            const auto ours = XmlCounts::read (text);
            ASSERT_NE (ours, nullptr) << what;
            EXPECT_TRUE (ours->isEquivalentTo (juce::parseXML (text).get(), false)) << what;
        }
}

namespace
{
// A document's form as the full state holds it: each attribute's value the bytes JUCE
// writes for it at its longest.
juce::XmlElement fullFormOf (const juce::XmlElement& document)
{
    juce::XmlElement full (document.getTagName());
    for (int i = 0; i < document.getNumAttributes(); ++i)
        full.setAttribute (document.getAttributeName (i),
                           (int) std::max (HeaviestSave::writtenLength (document.getAttributeValue (i)), HeaviestSave::longestNumber));
    for (const auto* child : document.getChildIterator())
        full.addChildElement (new juce::XmlElement (fullFormOf (*child)));
    return full;
}

// What one form holds that the other does not, one line each.
void listDifferences (const juce::XmlElement& wanted, const juce::XmlElement* known, const juce::String& path, juce::StringArray& lines)
{
    for (int i = 0; i < wanted.getNumAttributes(); ++i)
    {
        const auto name = wanted.getAttributeName (i);
        if (known == nullptr || known->getIntAttribute (name) < wanted.getIntAttribute (name))
            lines.add (path + "@" + name + " needs " + wanted.getAttributeValue (i) + " bytes");
    }
    std::map<juce::String, int> seen;
    for (const auto* child : wanted.getChildIterator())
    {
        const auto nth = seen[child->getTagName()]++;
        const juce::XmlElement* beside = nullptr;
        int n = 0;
        if (known != nullptr)
            for (const auto* k : known->getChildWithTagNameIterator (child->getTagName()))
                if (n++ == nth)
                    beside = k;
        listDifferences (*child, beside, path + "/" + child->getTagName(), lines);
    }
}
} // namespace

// The full state a load weighs every state with must hold all the editor writes, at its
// longest, or a save could outgrow what a load admitted. When a control is added, run
// this test with QO_WRITE_HEAVIEST_STATE=1 to write the file anew, and commit it.
TEST (HeaviestState, holdsEverythingTheFullEditorWrites)
{
    FullRig full;
    const auto written = fullFormOf (full.rack.rig.processor.getXmlStateForSaveingPreset ({}));
    juce::StringArray missing;
    listDifferences (written, &HeaviestSave::fullState(), written.getTagName(), missing);
    if (! missing.isEmpty() && juce::SystemStats::getEnvironmentVariable ("QO_WRITE_HEAVIEST_STATE", {}) == "1")
    {
        ASSERT_TRUE (written.writeTo (juce::File (QO_HEAVIEST_STATE_FILE)));
    }
    EXPECT_TRUE (missing.isEmpty()) << missing.joinIntoString ("\n");
}

// A state's trees are weighed in union with the full state: trees that hold less than it
// (here nothing, or a new instance's defaults) weigh as the full state, so nothing the
// editor may yet write into them goes unweighed.
TEST (HeaviestState, treesHoldingLessThanTheFullStateWeighAsIt)
{
    std::vector<juce::ValueTree> bare;
    for (const auto* tag : { "maintree", "filtermain", "modmain", "fxmain", "trigseq" })
        bare.emplace_back (tag);
    QOVantorAudioProcessor fresh;
    const auto full = HeaviestSave::of ({});
    for (const auto& [what, trees] :
         { std::pair { "bare trees", bare },
           std::pair { "a new instance's trees",
                       std::vector { fresh.mainTree, fresh.filterMainTree, fresh.modMainTree, fresh.fxMainTree, fresh.trigSeqTree } } })
    {
        const auto weighed = HeaviestSave::of (trees);
        EXPECT_EQ (weighed.bytes, full.bytes) << what;
        EXPECT_EQ (weighed.elements, full.elements) << what;
        EXPECT_EQ (weighed.attributes, full.attributes) << what;
        EXPECT_EQ (weighed.mostAttributesOnOneElement, full.mostAttributesOnOneElement) << what;
    }
}
