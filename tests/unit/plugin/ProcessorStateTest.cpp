/*
 * Checks how QOVantorAudioProcessor saves and loads its state as XML: the document from
 * getXmlStateForSaveingPreset, loadStateFromXML with and without a preset name, and the text form.
 * Each of the filter, main, modulation and trigger-sequencer trees follows its own load rule. A
 * load is expected to clear the undo history and zero the can-undo and can-redo values, which
 * makeUndoableEdit prepares for by leaving one undoable step. Further tests cover copying
 * sequencer snapshots between slots and the per-engine unit state written for filter presets.
 */
#include "plugin/QOVantorAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
class ProcessorState : public ::testing::Test
{
protected:
    std::unique_ptr<juce::XmlElement> document()
    {
        auto root = std::make_unique<juce::XmlElement> (processor.getXmlStateForSaveingPreset ("ignored"));
        return root;
    }

    void load (juce::XmlElement& root, const juce::String& presetName = {})
    {
        // An empty presetName is the plain state load; a non-empty one names the preset after it,
        // as the last check in treesFollowTheirOwnLoadRules shows.
        processor.loadStateFromXML (&root, false, presetName);
    }

    // An undoable edit, so tests can see the history being cleared.
    void makeUndoableEdit()
    {
        // The undo manager is passed to setProperty inside a new transaction, so the edit is
        // undoable; canUndo is asserted so a later false proves the load cleared it.
        processor.undoManager.beginNewTransaction();
        processor.modMainTree.setProperty ("viewposfactorx", 0.7, &processor.undoManager);
        ASSERT_TRUE (processor.undoManager.canUndo());
    }

    QOVantorAudioProcessor processor;
};
} // namespace

TEST_F (ProcessorState, defaultDocumentRoundTripsWithTextValues)
{
    auto saved = document();
    load (*saved);
    const auto reloaded = document();
    // isEquivalentTo with false compares attributes in order as well, so save, load and save again
    // must give the same document.
    EXPECT_TRUE (reloaded->isEquivalentTo (saved.get(), false));
    // The reloaded filter tree is expected to hold 433 properties, with A2_j0 kept as a string,
    // which is what "with text values" means here.
    EXPECT_EQ (processor.filterMainTree.getNumProperties(), 433);
    EXPECT_TRUE (processor.filterMainTree["A2_j0"].isString());
    EXPECT_EQ (processor.trigSeqTree.getNumChildren(), 1);

    // The text form is the same document.
    juce::String text;
    processor.getStateAsText (text);
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (juce::parseXML (text)->isEquivalentTo (saved.get(), false));
    // The garbage text comes first; the final comparison follows the valid text, so it shows that
    // the valid text restores the saved state.
    processor.setStateFromText ("garbage");
    processor.setStateFromText (text);
    EXPECT_TRUE (document()->isEquivalentTo (saved.get(), false));
}

TEST_F (ProcessorState, treesFollowTheirOwnLoadRules)
{
    auto saved = document();
    auto* filter = saved->getChildByName ("filtermain");
    filter->setAttribute ("A6_b0", "0.9");         // not a live property: ignored
    filter->setAttribute ("A2_j0", "12");
    filter->setAttribute ("presetname", "Stored");
    saved->getChildByName ("maintree")->removeAttribute ("lock");
    saved->getChildByName ("maintree")->setAttribute ("extra", "1");
    auto* mod = saved->getChildByName ("modmain");
    mod->createNewChildElement ("M_A0_")->setAttribute ("M_A0_a0", "0.25");
    // A gridptrn1 element added to the trigseq element is expected to appear in trigSeqTree after
    // the load.
    saved->getChildByName ("trigseq")->createNewChildElement ("gridptrn1")->setAttribute ("a", "1");

    // This child exists before the load and must not survive it: only the document's M_A0_ child
    // is expected afterwards.
    processor.modMainTree.appendChild (juce::ValueTree ("M_B0_"), nullptr);
    load (*saved);

    EXPECT_FALSE (processor.filterMainTree.hasProperty ("A6_b0"));
    EXPECT_EQ (processor.filterMainTree["A2_j0"].toString(), "12");
    EXPECT_EQ (processor.filterMainTree["presetname"].toString(), "Stored");
    // The main tree becomes an exact copy: a property the document lacks is gone.
    EXPECT_FALSE (processor.mainTree.hasProperty ("lock"));
    EXPECT_TRUE (processor.mainTree.hasProperty ("extra"));
    // Modulation children are replaced by the document's.
    ASSERT_EQ (processor.modMainTree.getNumChildren(), 1);
    EXPECT_EQ (processor.modMainTree.getChild (0).getType().toString(), "M_A0_");
    EXPECT_TRUE (processor.trigSeqTree.getChildWithName ("gridptrn1").isValid());

    // A preset load names the preset after its file.
    load (*document(), "Bass Line");
    EXPECT_EQ (processor.filterMainTree["presetname"].toString(), "Bass Line");
}

TEST_F (ProcessorState, rootTagIsCheckedIgnoringCase)
{
    processor.setValueToValueTree (1, 3.0f);
    auto saved = document();
    // The document's root carries A0_e0 = 1 while the live parameter 1 holds 3, so the value read
    // afterwards shows whether the document was taken.
    saved->setAttribute ("A0_e0", 1.0);

    // A foreign root tag is ignored: parameter 1 keeps 3, while the undo history is still cleared
    // and firstLoad still lowered.
    saved->setTagName ("SOMETHINGELSE");
    makeUndoableEdit();
    load (*saved);
    float type = 0.0f;
    processor.getValueFromValueTree (type, 1);
    EXPECT_EQ (type, 3.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_FALSE (processor.firstLoad);

    // The tag differs from the "QOVANTORFREE" used elsewhere only in case, and the document is
    // taken.
    saved->setTagName ("qoVantorFree");
    load (*saved);
    processor.getValueFromValueTree (type, 1);
    EXPECT_EQ (type, 1.0f);

    // A null document must still leave canUndoValue at 0.
    processor.loadStateFromXML (nullptr, false, {});
    EXPECT_EQ ((int) processor.canUndoValue.getValue(), 0);
}

TEST_F (ProcessorState, loadLeavesNoUndoHistory)
{
    makeUndoableEdit();
    auto saved = document();
    // The filter attribute is set to text "3" and is expected back as that text.
    saved->getChildByName ("filtermain")->setAttribute ("A1_a1", "3");
    load (*saved);
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_EQ ((int) processor.canUndoValue.getValue(), 0);
    EXPECT_EQ ((int) processor.canRedoValue.getValue(), 0);
    EXPECT_EQ (processor.filterMainTree["A1_a1"].toString(), "3");
}

TEST_F (ProcessorState, snapshotCopyFollowsGridAndProbabilityRules)
{
    auto& seq = processor.trigSeqTree;
    // Slot n uses names ending in n + 1: slot 0 is gridptrn1 and, under probptrn, ptrn1; slot 2 is
    // gridptrn3 and ptrn3.
    seq.appendChild (juce::ValueTree ("gridptrn1").setProperty ("r0", "0-4", nullptr), nullptr);
    auto probabilities = seq.getChildWithName ("probptrn");
    auto source = juce::ValueTree ("ptrn1");
    // prob5 is left out of the source, and the copy expects it at 1.0, so a missing probability is
    // filled with 1.
    for (int k = 1; k <= 16; ++k)
        if (k != 5)
            source.setProperty ("prob" + juce::String (k), 0.5, nullptr);
    probabilities.appendChild (source, nullptr);

    processor.copyPasteCtrlSeqSnapshot (0, 2);
    const auto grid = seq.getChildWithName ("gridptrn3");
    ASSERT_TRUE (grid.isValid());
    EXPECT_EQ (grid["r0"].toString(), "0-4");
    const auto target = probabilities.getChildWithName ("ptrn3");
    ASSERT_TRUE (target.isValid());
    EXPECT_EQ ((double) target["prob1"], 0.5);
    EXPECT_EQ ((double) target["prob5"], 1.0);

    // From a snapshot without grid or probabilities: the target grid goes, its
    // probabilities reset to 1.
    processor.copyPasteCtrlSeqSnapshot (5, 2);
    EXPECT_FALSE (seq.getChildWithName ("gridptrn3").isValid());
    EXPECT_EQ ((double) target["prob1"], 1.0);

    // Copying a slot onto itself is expected to leave its grid as it was.
    processor.copyPasteCtrlSeqSnapshot (0, 0);
    EXPECT_EQ (seq.getChildWithName ("gridptrn1")["r0"].toString(), "0-4");
}

TEST_F (ProcessorState, mainFilterUnitStateCarriesTypedValuesPerEngine)
{
    // Parameter 1 set to 4 is expected as the int A0_e0 = 4, and parameter 7 as svf's A1_a0 =
    // 0.25.
    processor.setValueToValueTree (1, 4.0f);
    processor.setValueToValueTree (7, 0.25f);
    processor.filterMainTree.setProperty ("A4_s1", 1.0, nullptr); // band 2 solo
    processor.filterMainTree.setProperty ("A6_y0", 0.6, nullptr);

    juce::ValueTree unit ("unitpreset");
    processor.getMainFilterStatesForSavingPreset (unit);
    // Four top-level properties are expected, among them A0_e0 but neither A0_a0 nor A0_h0.
    EXPECT_EQ (unit.getNumProperties(), 4);
    EXPECT_TRUE (unit["A0_e0"].isInt());
    EXPECT_EQ ((int) unit["A0_e0"], 4);
    EXPECT_FALSE (unit.hasProperty ("A0_a0"));
    EXPECT_FALSE (unit.hasProperty ("A0_h0"));

    struct Case
    {
        const char* child;
        int numProperties;
        const char* firstId;
        const char* lastId;
    };
    // Each engine child is checked in order with its property count and first and last ids, so
    // adding, dropping or reordering a property changes these numbers.
    const Case cases[] = { { "svf", 8, "A1_a0", "A1_h0" }, { "bp3", 22, "A2_a0", "A2_x0" }, { "dual", 18, "A3_a0", "A3_r0" },
                           { "xover", 26, "A4_a0", "A4_t2" }, { "formant", 41, "A5_a0", "A5_x0" }, { "reso", 31, "A6_a0", "A6_z0" } };
    ASSERT_EQ (unit.getNumChildren(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const auto child = unit.getChild (i);
        EXPECT_EQ (child.getType().toString(), cases[i].child);
        EXPECT_EQ (child.getNumProperties(), cases[i].numProperties) << cases[i].child;
        EXPECT_EQ (child.getPropertyName (0).toString(), cases[i].firstId);
        EXPECT_EQ (child.getPropertyName (child.getNumProperties() - 1).toString(), cases[i].lastId);
    }
    const auto svf = unit.getChildWithName ("svf");
    EXPECT_TRUE (svf["A1_a0"].isDouble());
    EXPECT_DOUBLE_EQ ((double) svf["A1_a0"], 0.25);
    EXPECT_TRUE (svf["A1_g0"].isInt());
    EXPECT_TRUE (unit.getChildWithName ("xover")["A4_s1"].isBool());
    EXPECT_TRUE ((bool) unit.getChildWithName ("xover")["A4_s1"]);
    // A6_y0 was set as the double 0.6 yet is expected as 0.6f widened to double, so the value
    // passes through a float.
    EXPECT_DOUBLE_EQ ((double) unit.getChildWithName ("reso")["A6_y0"], (double) 0.6f);

    // A second call appends six more children instead of replacing them, giving 12; an invalid
    // tree is left invalid.
    processor.getMainFilterStatesForSavingPreset (unit);
    EXPECT_EQ (unit.getNumChildren(), 12);
    juce::ValueTree invalid;
    processor.getMainFilterStatesForSavingPreset (invalid);
    EXPECT_FALSE (invalid.isValid());
}
