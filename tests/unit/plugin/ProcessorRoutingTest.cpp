/*
 * Exercises how QOVantorAudioProcessor routes parameter changes to its filter, modulation, effects
 * and sequencer data, and how its timer callback turns change flags into toggled values the editor
 * watches. The fixture reads parameter 24 through getValueFromValueTree and clears every handler's
 * stateChanged flag, so a check sees only its own step. It sets the rack order by writing
 * modMainTree and then running timerCallback(2), which the tests rely on to rebuild the active
 * unit list. Further tests cover which modulation sources count as present, source polarity by
 * index, and preset naming.
 */
#include "plugin/QOVantorAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
class ProcessorRouting : public ::testing::Test
{
protected:
    // The value starts at -1 so that a read which leaves it untouched shows up as -1, not as a
    // plausible 0 or 1.
    float dummy()
    {
        float value = -1.0f;
        processor.getValueFromValueTree (value, 24);
        return value;
    }

    // All four atomics are lowered together; a flag left raised by construction or an earlier step
    // would make the later EXPECT_TRUE and EXPECT_FALSE checks meaningless.
    void clearChangeFlags()
    {
        for (auto* flag : { &processor.getFilterData().stateChanged, &processor.getModData().stateChanged,
                            &processor.getFxData().stateChanged, &processor.getSeqData().stateChanged })
            flag->store (false);
    }

    // Writing the property alone is not enough: the tests expect the unit list to change only once
    // timerCallback(2) has run.
    void setRack (const juce::String& order)
    {
        processor.modMainTree.setProperty ("M_Z0_b0", order, nullptr);
        processor.timerCallback (2);
    }

    QOVantorAudioProcessor processor;
};
} // namespace

TEST_F (ProcessorRouting, parametersReachTheHandlerNamedByTheirFirstLetter)
{
    clearChangeFlags();
    // Index 7 is expected to land in svfCutoff and raise the filter data's change flag.
    processor.setValueToValueTree (7, 0.25f);
    EXPECT_FLOAT_EQ (processor.getFilterData().svfCutoff.value, 0.25f);
    EXPECT_TRUE (processor.getFilterData().stateChanged.load());

    processor.parameterChanged ("S_g0", 1.0f);
    EXPECT_TRUE (processor.getSeqData().ctrlSeqOn.load());

    // After a fresh clear, neither a write to index 24 nor an "X_a0" change may raise the filter,
    // modulation or sequencer flags.
    clearChangeFlags();
    processor.setValueToValueTree (24, 1.0f);
    processor.parameterChanged ("X_a0", 1.0f);
    EXPECT_FALSE (processor.getFilterData().stateChanged.load());
    EXPECT_FALSE (processor.getModData().stateChanged.load());
    EXPECT_FALSE (processor.getSeqData().stateChanged.load());
}

TEST_F (ProcessorRouting, eachChangedHandlerTogglesDummyOnItsOwnTick)
{
    clearChangeFlags();
    // With no flag raised, tick 3 leaves the value at 0.
    processor.timerCallback (3);
    EXPECT_EQ (dummy(), 0.0f);

    processor.getFilterData().stateChanged = true;
    processor.getModData().stateChanged = true;
    processor.getSeqData().stateChanged = true;
    // Each tick serves one raised flag and toggles the value, 0 to 1, 1 to 0, 0 to 1; the fourth
    // tick finds no flag left and the value stays 1.
    const float expected[] = { 1.0f, 0.0f, 1.0f, 1.0f };
    for (auto value : expected)
    {
        processor.timerCallback (3);
        EXPECT_EQ (dummy(), value);
    }
}

TEST_F (ProcessorRouting, notificationTimersToggleTheEditorValues)
{
    auto polarity = processor.getPolarityChangedValue();
    processor.timerCallback (1); // start-up: one toggle
    EXPECT_EQ ((int) polarity.getValue(), 1);
    processor.timerCallback (0); // the modulation data starts with polarityChanged raised
    EXPECT_EQ ((int) polarity.getValue(), 0);
    // A second tick with no new polarity change leaves the value at 0.
    processor.timerCallback (0);
    EXPECT_EQ ((int) polarity.getValue(), 0);

    auto unitList = processor.getUnitListChangedValue();
    setRack ("MOD:10 170");
    EXPECT_EQ ((int) unitList.getValue(), 1);
    EXPECT_EQ (processor.getActiveModUnits(), (std::vector<ModId> { 0, 16 }));
    // A further tick without a rack change keeps the value at 1.
    processor.timerCallback (2);
    EXPECT_EQ ((int) unitList.getValue(), 1);
}

TEST_F (ProcessorRouting, sourcesArePresentOnlyWhileTheirUnitIsInTheRack)
{
    setRack ("MOD:170 410 330");
    auto macroUnit = juce::ValueTree ("M_H0_");
    processor.modMainTree.appendChild (macroUnit, nullptr);
    macroUnit.setProperty ("M_H0_y0", 1, nullptr); // macro unit 1 shows two macros

    // Each pair is a source id and whether it is expected present; ids such as 0, 56 and 100 are
    // expected absent with this rack.
    const std::pair<int, bool> cases[] = { { 16, true }, { 17, true }, { 18, false }, { 32, true }, { 33, true }, { 34, false },
                                           { 40, true }, { 41, true }, { 42, false }, { 43, false }, { 44, false }, { 0, false },
                                           { 56, false }, { 100, false } };
    for (const auto& [id, present] : cases)
        EXPECT_EQ (processor.checkActiveStateOfModUnit (id), present) << id;

    // With the rack cut to one unit, id 17 reads absent, so presence follows the current rack.
    setRack ("MOD:410");
    EXPECT_FALSE (processor.checkActiveStateOfModUnit (17));
}

TEST_F (ProcessorRouting, sourcePolarityByKind)
{
    // Default polarity per source index; -1 lies outside every range and reads unipolar.
    const std::pair<int, bool> cases[] = { { 0, false }, { 12, false }, { 20, true }, { 35, true }, { 50, false }, { 53, true },
                                           { 56, false }, { -1, false } };
    for (const auto& [index, bipolar] : cases)
        EXPECT_EQ (processor.getModSrcPolarity (index), bipolar) << index;

    // Raising the flag on lfoData[3] and macroData[5] turns indices 3 and 45 bipolar, so those
    // indices read the per-source flag.
    processor.getModData().lfoData[3].bipolar = true;
    processor.getModData().macroData[5].bipolar = true;
    EXPECT_TRUE (processor.getModSrcPolarity (3));
    EXPECT_TRUE (processor.getModSrcPolarity (45));
}

TEST_F (ProcessorRouting, presetNameGoesToTheFilterTreeWithoutUndo)
{
    // An empty name is stored as "Preset"; the write skips the undo manager, so canUndo stays
    // false, and presetNameValue stays empty.
    processor.setPresetName ({});
    EXPECT_EQ (processor.filterMainTree["presetname"].toString(), "Preset");
    processor.setPresetName ("Bass");
    EXPECT_EQ (processor.filterMainTree["presetname"].toString(), "Bass");
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_TRUE (processor.presetNameValue.toString().isEmpty());
}
