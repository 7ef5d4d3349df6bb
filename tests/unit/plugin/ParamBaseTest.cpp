/*
 * Tests the base that the processor's parameters are built on: turning dotted version texts into
 * numbers, merging a loaded ValueTree into the live one, and, through a whole
 * QOVantorAudioProcessor, the parameter layout, setting values by index, and undo and redo
 * availability. Each TEST_F gets its own freshly built processor, so nothing set in one test
 * reaches another.
 */
#include "plugin/QOVantorAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
// Counts property-change callbacks from any tree it listens to, so a test can see how many
// properties a merge really set.
struct PropertyCounter : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    int changes = 0;
};
} // namespace

TEST (ParamBase, versionNumberFromDottedText)
{
    // The table fixes the results: "1.2.3" is 1.23, while "2.0.10" and "2.10" both give 2.01; four
    // parts, an empty text or an empty part fall back to 1.0, and letters give 0.0.
    const std::pair<const char*, double> cases[] = {
        { "1.1.0", 1.1 }, { "1.2.3", 1.23 }, { "2.0.10", 2.01 }, { "1.5", 1.05 }, { "2.10", 2.01 },
        { "1", 1.0 }, { "1.2.3.4", 1.0 }, { "", 1.0 }, { "1..0", 1.0 }, { "a.b.c", 0.0 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_NEAR (QoParamBase::getVersionFromString (text), expected, 1e-12) << text;
}

TEST (ParamBase, mergeTakesOnlyPropertiesAndChildrenTheLiveTreeHas)
{
    juce::ValueTree source ("filtermain"), destination ("filtermain");
    source.setProperty ("x", 1, nullptr).setProperty ("y", 2, nullptr);
    destination.setProperty ("x", 0, nullptr).setProperty ("z", 5, nullptr);
    source.appendChild (juce::ValueTree ("svf").setProperty ("a", 3, nullptr), nullptr);
    source.appendChild (juce::ValueTree ("bp3").setProperty ("b", 4, nullptr), nullptr);
    destination.appendChild (juce::ValueTree ("svf").setProperty ("a", 0, nullptr), nullptr);

    QoParamBase::syncValueTreeNotifyListeners (source, destination);

    // Only properties the destination already had take the source's values: "x" is updated, "y" is
    // not added and "z" is kept though the source lacks it; likewise the "svf" child is updated by
    // name while "bp3" is never added.
    EXPECT_EQ ((int) destination["x"], 1);
    EXPECT_FALSE (destination.hasProperty ("y"));
    EXPECT_EQ ((int) destination["z"], 5);
    EXPECT_EQ ((int) destination.getChildWithName ("svf")["a"], 3);
    EXPECT_EQ (destination.getNumChildren(), 1);

    // An invalid tree on either side must not crash the merge or turn the invalid tree into a
    // valid one.
    juce::ValueTree invalid;
    QoParamBase::syncValueTreeNotifyListeners (invalid, destination);
    QoParamBase::syncValueTreeNotifyListeners (source, invalid);
    EXPECT_FALSE (invalid.isValid());
}

TEST (ParamBase, mergeNotifiesOnlyWhereValueOrTypeDiffers)
{
    juce::ValueTree live ("t");
    live.setProperty ("a", 1.0, nullptr).setProperty ("b", 2, nullptr);
    PropertyCounter counter;
    live.addListener (&counter);

    juce::ValueTree same ("t");
    same.setProperty ("a", 1.0, nullptr).setProperty ("b", 2, nullptr);
    QoParamBase::syncValueTreeNotifyListeners (same, live);
    EXPECT_EQ (counter.changes, 0);

    // A tree read back from XML holds text: each shared property differs in type.
    const auto fromXml = juce::ValueTree::fromXml (*same.createXml());
    QoParamBase::syncValueTreeNotifyListeners (fromXml, live);
    EXPECT_EQ (counter.changes, 2);
    live.removeListener (&counter);
}

class ParamBaseWithProcessor : public ::testing::Test
{
protected:
    QOVantorAudioProcessor processor;
};

TEST_F (ParamBaseWithProcessor, layoutFollowsTheProfile)
{
    const auto& params = processor.getParameters();
    // 25 parameters in a single group with ID "global"; each one's ID, label suffix, discreteness
    // and default must come from the profile at the same index.
    ASSERT_EQ (params.size(), 25);
    ASSERT_EQ (processor.getParameterTree().getSubgroups (false).size(), 1);
    EXPECT_EQ (processor.getParameterTree().getSubgroups (false)[0]->getID(), "global");
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), processor.paramProfile.getParamID (i));
        EXPECT_EQ (p->getLabel(), processor.paramProfile.getParamSuffix (i));
        EXPECT_TRUE (p->isAutomatable());
        const auto& discrete = processor.paramProfile.discreteIdx;
        EXPECT_EQ (p->isDiscrete(), std::find (discrete.begin(), discrete.end(), i) != discrete.end()) << i;
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getValue()), processor.paramProfile.getDefVal (i)) << i;
    }
    EXPECT_EQ (processor.paramIdList.size(), 25);
    EXPECT_EQ (processor.paramIdList[24], "dummy");
}

TEST_F (ParamBaseWithProcessor, valuesByIndexAreMappedAndClamped)
{
    struct Case
    {
        int index;
        float plain, expectedPlain, expectedNormalised;
    };
    // Each case sets a plain value and reads back plain and normalised: index 1 maps 2 to 0.4 (its
    // range ends at 5), index 3 clamps 7 to 1 and -2 to 0, and index 14 maps 1 to 0.5.
    const Case cases[] = { { 1, 2.0f, 2.0f, 0.4f }, { 3, 7.0f, 1.0f, 1.0f }, { 3, -2.0f, 0.0f, 0.0f }, { 14, 1.0f, 1.0f, 0.5f } };
    for (const auto& c : cases)
    {
        processor.setValueToValueTree (c.index, c.plain);
        float plain = -1.0f;
        processor.getValueFromValueTree (plain, c.index);
        EXPECT_FLOAT_EQ (plain, c.expectedPlain) << c.index;
        EXPECT_FLOAT_EQ (processor.getParameters()[c.index]->getValue(), c.expectedNormalised) << c.index;
    }

    // NaN and infinity must be ignored, so the value set just before, 0.25, stays.
    processor.setValueToValueTree (2, 0.25f);
    for (auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        processor.setValueToValueTree (2, bad);
        float plain = -1.0f;
        processor.getValueFromValueTree (plain, 2);
        EXPECT_FLOAT_EQ (plain, 0.25f);
    }

    processor.initializeAllParamValues();
    for (int i = 0; i < 25; ++i)
    {
        float plain = -1.0f;
        processor.getValueFromValueTree (plain, i);
        EXPECT_FLOAT_EQ (plain, processor.paramProfile.getDefVal (i)) << i;
    }
    EXPECT_FLOAT_EQ (processor.getParamInitialValue (1), 0.0f);
    EXPECT_FLOAT_EQ (processor.getParamInitialValue (5), 0.5f);
}

TEST_F (ParamBaseWithProcessor, undoRedoAvailabilityFollowsTheUndoManager)
{
    processor.undo();
    processor.redo();
    // With nothing done yet, undo and redo leave both values void rather than false.
    EXPECT_TRUE (processor.canUndoValue.getValue().isVoid());
    EXPECT_TRUE (processor.canRedoValue.getValue().isVoid());

    processor.undoManager.beginNewTransaction();
    processor.mainTree.setProperty ("lock", 1.0, &processor.undoManager);
    processor.updateUndoRedoValues();
    EXPECT_TRUE ((bool) processor.canUndoValue.getValue());
    EXPECT_FALSE ((bool) processor.canRedoValue.getValue());

    // undo() refreshes both values by itself, without updateUndoRedoValues, and restores the
    // property's previous value, 0.0.
    processor.undo();
    EXPECT_FALSE ((bool) processor.canUndoValue.getValue());
    EXPECT_TRUE ((bool) processor.canRedoValue.getValue());
    EXPECT_EQ ((double) processor.mainTree["lock"], 0.0);

    processor.redo();
    EXPECT_EQ ((double) processor.mainTree["lock"], 1.0);
}
