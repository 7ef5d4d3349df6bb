/*
 * Checks the tables that turn unit numbers into parameter-name heads and back, and the attacher
 * that binds sliders, buttons, combo boxes and labels to properties of a value tree. Binding
 * writes a missing property from the default without an undo entry and otherwise shows the stored
 * value; later user edits go through the undo manager given in SetUp unless a button is bound
 * without undo. The last test stores NaN and pumps the message loop to show the slider recovers
 * its default in a bounded number of changes.
 */
#include "plugin/ParamHeadHandler.h"
#include "plugin/QoParamAttacher.h"
#include "support/MessageLoop.h"
#include <gtest/gtest.h>

TEST (ParamHeads, headsByIdentifierAndBack)
{
    const juce::SharedResourcePointer<ParamHeadHandler> heads;
    const std::pair<int, const char*> modCases[] = { { 0, "M_A0_" }, { 7, "M_A7_" }, { 8, "M_B0_" }, { 19, "M_D3_" },
                                                     { 20, "M_D4_" }, { 23, "M_D7_" }, { 36, "M_G4_" }, { 44, "M_H4_" },
                                                     { 55, "M_J3_" } };
    // Each pair must hold both ways: the number gives the head and the head gives the number back.
    for (const auto& [id, head] : modCases)
    {
        EXPECT_EQ (heads->getModParamHead (id), head);
        EXPECT_EQ (heads->getIndexFromModPrmHead (head), id);
    }
    const std::pair<int, const char*> fxCases[] = { { 0, "A0_" }, { 1, "F_B0_" }, { 6, "F_B5_" }, { 7, "F_C0_" },
                                                    { 26, "F_F1_" }, { 37, "F_I3_" }, { 40, "F_J2_" }, { 41, "" } };
    for (const auto& [id, head] : fxCases)
    {
        EXPECT_EQ (heads->getFxParamHead (id), head);
        EXPECT_EQ (heads->getIndexFromFxPrmHead (head), id);
    }
    // The lookup is case-sensitive: a lower-case head and an unknown text give -1.
    EXPECT_EQ (heads->getIndexFromModPrmHead ("m_g4_"), -1);
    EXPECT_EQ (heads->getIndexFromModPrmHead ("nothing"), -1);
    // Numbers outside the tables throw std::out_of_range rather than returning an empty head.
    EXPECT_THROW ((void) heads->getModParamHead (56), std::out_of_range);
    EXPECT_THROW ((void) heads->getModParamHead (-1), std::out_of_range);
    EXPECT_THROW ((void) heads->getFxParamHead (42), std::out_of_range);
}

namespace
{
struct Attacher : ::testing::Test
{
    // Runs before each test, so every binding below records user edits in this fixture's undo
    // manager.
    void SetUp() override { attacher.paramUndoManager = &undo; }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree tree { "unit" };
    juce::Identifier id { "M_A0_a0" };
};
} // namespace

TEST_F (Attacher, bindingCreatesAMissingPropertyWithoutUndo)
{
    juce::Slider slider;
    attacher.attachToSlider (tree, id, 0.3f, { 0.0, 1.0 }, slider);
    EXPECT_DOUBLE_EQ ((double) tree[id], (double) 0.3f);
    // Creating the missing property leaves the undo history empty, so binding alone gives the user
    // nothing to undo.
    EXPECT_FALSE (undo.canUndo());
    EXPECT_DOUBLE_EQ (slider.getValue(), (double) 0.3f);

    // Existing values are left alone and shown.
    juce::Slider second;
    juce::Identifier other ("M_A0_b0");
    tree.setProperty (other, 0.8, nullptr);
    attacher.attachToSlider (tree, other, 0.1f, { 0.0, 1.0 }, second);
    EXPECT_DOUBLE_EQ ((double) tree[other], 0.8);
    EXPECT_DOUBLE_EQ (second.getValue(), 0.8);
}

TEST_F (Attacher, userEditsAreUndoableExceptForButtonsWithoutUndo)
{
    juce::Slider slider;
    attacher.attachToSlider (tree, id, 0.3f, { 0.0, 1.0 }, slider);
    undo.beginNewTransaction();
    slider.setValue (0.6);
    EXPECT_DOUBLE_EQ ((double) tree[id], 0.6);
    ASSERT_TRUE (undo.canUndo());
    undo.undo();
    EXPECT_DOUBLE_EQ ((double) tree[id], (double) 0.3f);

    juce::TextButton button;
    juce::Identifier power ("M_A0_p0");
    // The final false binds the button without undo; its default true is stored as 1.
    attacher.attachToButton (tree, power, true, button, false);
    EXPECT_EQ ((int) tree[power], 1);
    undo.clearUndoHistory();
    button.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE ((bool) tree[power]);
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (Attacher, comboBoxAndLabelFollowTheirProperties)
{
    juce::ComboBox box;
    box.addItemList ({ "one", "two", "three" }, 1);
    juce::Identifier mode ("M_A0_c0");
    tree.setProperty (mode, 3, nullptr);
    attacher.attachToComboBox (tree, mode, 1, box);
    // The stored 3 wins over the default 1 and is selected in the box.
    EXPECT_EQ (box.getSelectedId(), 3);

    juce::Label label;
    label.setText ("old", juce::dontSendNotification);
    juce::Identifier name ("M_A0_n0");
    // The label's property is missing, so the default is written and replaces the label's old
    // text.
    attacher.attachToLabel (tree, name, "Default", label);
    EXPECT_EQ (tree[name].toString(), "Default");
    EXPECT_EQ (label.getText(), "Default");
}

TEST (AttacherHeads, legacyHeadTexts)
{
    QoParamAttacher attacher;
    EXPECT_EQ (attacher.getModParamHead (0, 1, 2), "p6m123_");
    EXPECT_EQ (attacher.getModParamHead (1, 1), "p6m220_");
    EXPECT_EQ (attacher.modSrcRangeSize, 64);
}

// A damaged state's NaN would bounce between a slider and its tree for ever (it never
// equals itself) and freeze the editor: the slider takes its default and writes it back,
// and still snaps to its interval.
TEST_F (Attacher, aStoredNanGivesTheSliderItsDefault)
{
    // Counts every property change, so a NaN bouncing between slider and tree would show as a
    // large count.
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        int changes = 0;
    } counter;

    juce::Slider slider;
    attacher.attachToSlider (tree, id, 0.3f, { 0.0, 1.0, 0.1 }, slider);
    slider.setValue (0.6);
    tree.addListener (&counter);
    tree.setProperty (id, std::nan (""), nullptr);
    // The slider hears the change a message later; a bounce would go on from there.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs ((double) tree[id] - 0.3) < 1e-9; })) << "the slider writes its default back";
    // The loop runs another 100 ms after recovery so any continuing bounce has time to add
    // changes.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    tree.removeListener (&counter);

    EXPECT_NEAR (slider.getValue(), 0.3, 1e-9);
    EXPECT_NEAR ((double) tree[id], 0.3, 1e-9);
    EXPECT_LT (counter.changes, 10);
    slider.setValue (0.44);
    // The interval of 0.1 still holds after the recovery: 0.44 snaps to 0.4.
    EXPECT_NEAR (slider.getValue(), 0.4, 1e-9);
}
