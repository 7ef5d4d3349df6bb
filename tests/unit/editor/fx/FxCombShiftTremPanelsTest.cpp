#include "panels/fx/FX_DualCombPnl.h"
#include "panels/fx/FX_FreqShifterPnl.h"
#include "panels/fx/FX_PchShifterPnl.h"
#include "panels/fx/FX_TrePanPnl.h"
#include "unit/editor/fx/FxPanelTestSupport.h"

namespace
{
constexpr FxId dualComb = 13, trePan = 14, pitchShifter = 25, freqShifter = 26;

juce::TextButton& button (FX_TablePanel& panel, const char* key) { return *dynamic_cast<juce::TextButton*> (panel.getControl (key)); }

// What the division knob shows for its own value.
juce::String divisionShown (FX_TablePanel& panel)
{
    auto* slider = panel.getValueSlider ("k0");
    return slider->getTextFromValue (slider->getValue());
}
} // namespace

// A fresh unit holds every default: knob values as doubles widened from their single
// precision constants, switches as the integers a binding writes; initialize() writes the
// header keys, the other controls, the knobs with their slots, then a pair's slots (the
// tremolo-pan: its selectors, sync and division knob first).
TEST (FxCombShiftTremPanels, bindDefaultsAndInitialiseInOrder)
{
    FxRackRig rig;
    struct Case
    {
        FxId id;
        const char* initOrder;
    };
    const Case cases[] {
        { dualComb, "0 a0 z0 i0 j0 k0 c* d* e* f* g* h*" },
        { pitchShifter, "0 a0 z0 c* d* e* f*" },
        { freqShifter, "0 a0 z0 g0 c* d* e* f* g1 g2 g3 g4" },
        { trePan, "0 a0 z0 h0 i0 j0 k* c* d* e* f* g* l*" },
    };
    for (const auto& c : cases)
    {
        auto* panel = openPanel<FX_TablePanel> (rig, c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        const auto unit = panel->getUnitTree();
        for (const auto& row : panel->getDescription().controls)
        {
            const auto value = unit.getProperty (panel->paramId (row.key));
            EXPECT_EQ ((double) value, (double) row.defaultValue) << c.id << " " << row.key;
            EXPECT_EQ (value.isInt(), row.kind == UnitControlKind::toggle) << c.id << " " << row.key;
        }
        expectInitialisedKeys (*panel, c.initOrder);
    }
}

// Each panel's texts at its defaults, its ends and the examples it is known by; the delay
// times use JUCE's fast exponential, which reads 35 ms and 300 ms at the top where the
// exact exponential would read 35.03 ms.
TEST (FxCombShiftTremPanels, showValueTexts)
{
    FxRackRig rig;
    auto* comb = openPanel<FX_DualCombPnl> (rig, dualComb);
    ASSERT_NE (comb, nullptr);
    const TextCase combTexts[] {
        { "c0", 0.3, "3.6 ms" }, { "d0", 0.3, "3.6 ms" },   { "c0", 0.0, "1 ms" },   { "c0", 0.5, "7.22 ms" }, { "c0", 1.0, "35 ms" },  { "e0", 0.5, "50" },
        { "e0", 1.0, "100" },    { "f0", 0.0, "-100" },     { "f0", 0.5, "0" },      { "f0", 1.0, "+100" },    { "g0", 0.0, "-12 dB" }, { "g0", 0.25, "-6 dB" },
        { "g0", 0.5, "0 dB" },   { "g0", 0.5001, "+0 dB" }, { "g0", 1.0, "+12 dB" }, { "h0", 0.5, "50 %" },
    };
    expectTexts (*comb, combTexts);
    EXPECT_EQ (FX_DualCombPnl::delayText (1.0, false), "35 ms");
    EXPECT_EQ (FX_DualCombPnl::delayText (1.0, true), "300 ms");
    const auto exact = (std::exp (1.0 * 2.995732273553991) - 1.0) / 19.0 * (0.03504 - 0.001) + 0.001;
    EXPECT_EQ (juce::String (std::floor (exact * 100000.0) * 0.01), "35.03");

    auto* pitch = openPanel<FX_PchShifterPnl> (rig, pitchShifter);
    ASSERT_NE (pitch, nullptr);
    const TextCase pitchTexts[] {
        { "c0", 0.0, "0 st" },   { "c0", 12.0, "+12 st" }, { "c0", -12.0, "-12 st" }, { "d0", 0.5, "0 ct" },   { "d0", 1.0, "+50 ct" },
        { "d0", 0.0, "-50 ct" }, { "e0", 0.0, "5 ms" },    { "e0", 0.5, "78 ms" },    { "e0", 1.0, "150 ms" }, { "f0", 1.0, "100 %" },
    };
    expectTexts (*pitch, pitchTexts);
    EXPECT_EQ (pitch->getValueSlider ("c0")->getInterval(), 1.0);

    auto* freq = openPanel<FX_FreqShifterPnl> (rig, freqShifter);
    ASSERT_NE (freq, nullptr);
    const TextCase freqTexts[] {
        { "c0", 0.5, "0 Hz" },     { "c0", 0.5001, "+1.03Hz" }, { "c0", 0.6, "+44.19Hz" }, { "c0", 0.75, "+183.7Hz" }, { "c0", 0.25, "-183.7Hz" },
        { "c0", 0.9, "+526.5Hz" }, { "c0", 1.0, "+1kHz" },      { "c0", 0.0, "-1kHz" },    { "d0", 0.0, "-50 Hz" },    { "d0", 0.25, "-25 Hz" },
        { "d0", 0.5, "0 Hz" },     { "d0", 0.5001, "+0 Hz" },   { "d0", 0.75, "+25 Hz" },  { "d0", 1.0, "+50 Hz" },    { "e0", 0.0, "-30 %" },
        { "e0", 0.25, "-15 %" },   { "e0", 0.5, "0 %" },        { "e0", 0.5001, "+0 %" },  { "e0", 0.75, "+15 %" },    { "e0", 1.0, "+30 %" },
        { "f0", 1.0, "100 %" },
    };
    expectTexts (*freq, freqTexts);

    auto* trem = openPanel<FX_TrePanPnl> (rig, trePan);
    ASSERT_NE (trem, nullptr);
    const TextCase tremTexts[] {
        { "c0", 0.0, "0.05 Hz" }, { "c0", 0.5, "1.89 Hz" }, { "c0", 0.9, "12.61Hz" }, { "d0", 1.0, "100 %" },    { "e0", 0.5, "50" },
        { "g0", 0.25, "25" },     { "l0", 0.0, "-12 dB" },  { "l0", 0.5, "0 dB" },    { "l0", 0.5001, "+0 dB" }, { "l0", 1.0, "+12 dB" },
    };
    expectTexts (*trem, tremTexts);
}

// A Long switch changes the range its own delay knob's time is shown over, and nothing
// stored; the other delay knob keeps its range.
TEST (FxCombShiftTremPanels, dualCombLongSwitchesChangeOnlyTheirKnobsText)
{
    FxRackRig rig;
    auto* comb = openPanel<FX_DualCombPnl> (rig, dualComb);
    ASSERT_NE (comb, nullptr);
    const auto unit = comb->getUnitTree();

    button (*comb, "i0").triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) unit.getProperty ("F_C6_i0") == 1; })) << "the click reaches the switch";
    EXPECT_EQ ((int) unit.getProperty ("F_C6_i0"), 1);
    const TextCase firstLongTexts[] { { "c0", 0.3, "23.94 ms" }, { "c0", 0.5, "55.69 ms" }, { "c0", 1.0, "300 ms" }, { "d0", 0.5, "7.22 ms" } };
    expectTexts (*comb, firstLongTexts);
    EXPECT_DOUBLE_EQ ((double) unit.getProperty ("F_C6_c0"), (double) 0.3f);

    button (*comb, "j0").triggerClick();
    button (*comb, "i0").triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) unit.getProperty ("F_C6_j0") == 1 && (int) unit.getProperty ("F_C6_i0") == 0; })) << "both clicks reach their switches";
    const TextCase secondLongTexts[] { { "c0", 0.5, "7.22 ms" }, { "d0", 0.5, "55.69 ms" } };
    expectTexts (*comb, secondLongTexts);
}

// The layout of a 250 x 188 panel, whose body is (24, 0, 226, 188): knob grids, the dual
// comb's switches over their columns in the band, the tremolo-pan's strip, the frequency
// shifter's sideband section.
TEST (FxCombShiftTremPanels, layOutAtOneSize)
{
    FxRackRig rig;
    struct Case
    {
        FxId id;
        const char* key;
        juce::Rectangle<int> bounds;
        bool caption = false;
    };
    const Case cases[] {
        { dualComb, "c0", { 33, 48, 64, 17 }, true },
        { dualComb, "c0", { 33, 66, 64, 48 } },
        { dualComb, "h0", { 177, 117, 64, 18 }, true },
        { dualComb, "h0", { 177, 135, 64, 48 } },
        { dualComb, "i0", { 33, 12, 64, 25 } },
        { dualComb, "k0", { 177, 12, 64, 25 } }, // over Delay1 and FB
        { trePan, "i0", { 32, 5, 41, 19 } },
        { trePan, "j0", { 29, 27, 47, 19 } },
        { trePan, "h0", { 79, 5, 41, 41 } },
        { trePan, "g0", { 177, 70, 64, 46 } },
        { trePan, "e0", { 33, 120, 64, 17 }, true },
        { trePan, "l0", { 177, 137, 64, 46 } },
        { trePan, "k0", { 33, 70, 64, 46 } }, // the rate knob's place
        { pitchShifter, "c0", { 29, 49, 101, 17 }, true },
        { pitchShifter, "c0", { 29, 67, 101, 47 } },
        { pitchShifter, "f0", { 145, 136, 101, 47 } },
        { freqShifter, "g0", { 31, 28, 178, 17 } },
        { freqShifter, "c0", { 29, 71, 103, 46 } },
        { freqShifter, "f0", { 142, 120, 103, 17 }, true },
    };
    for (const auto& c : cases)
    {
        auto* panel = openPanel<FX_TablePanel> (rig, c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        panel->setSize (250, 188);
        juce::Component* part = c.caption ? panel->getCaption (c.key) : panel->getControl (c.key);
        EXPECT_EQ (part->getBounds(), c.bounds) << c.id << " " << c.key << (c.caption ? " caption" : "");
    }
    auto* freq = openPanel<FX_FreqShifterPnl> (rig, freqShifter);
    freq->setSize (250, 188);
    EXPECT_EQ (freq->getSidebandSlots().getBounds(), juce::Rectangle<int> (212, 9, 31, 36));
    auto* trem = openPanel<FX_TrePanPnl> (rig, trePan);
    trem->setSize (250, 188);
    EXPECT_EQ (trem->getDisplay().getBounds(), juce::Rectangle<int> (126, 7, 117, 37));
}

// With power off every control of the body is disabled, the sideband's icons, caption and
// slots too; the band behind them stays.
TEST (FxCombShiftTremPanels, followThePower)
{
    FxRackRig rig;
    for (const auto id : { dualComb, trePan, pitchShifter, freqShifter })
    {
        auto* panel = openPanel<FX_TablePanel> (rig, id);
        ASSERT_NE (panel, nullptr) << id;
        panel->powerButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return ! panel->getControl ("c0")->isEnabled(); })) << id;
        for (const auto& row : panel->getDescription().controls)
        {
            EXPECT_FALSE (panel->getControl (row.key)->isEnabled()) << id << " " << row.key;
            if (auto* caption = panel->getCaption (row.key))
            {
                EXPECT_FALSE (caption->isEnabled()) << id << " " << row.key;
            }
        }
        EXPECT_FALSE (panel->ctrlSeqTarget.isEnabled()) << id;
        if (auto* freq = dynamic_cast<FX_FreqShifterPnl*> (panel))
        {
            EXPECT_FALSE (freq->getSidebandSlots().isEnabled());
            EXPECT_TRUE (freq->getBandBackground().isVisible());
            for (auto* child : freq->getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child);
                    label != nullptr && juce::StringArray { "Down", "Up", "Sideband" }.contains (label->getText()))
                {
                    EXPECT_FALSE (label->isEnabled()) << label->getText();
                }
        }
        if (auto* trem = dynamic_cast<FX_TrePanPnl*> (panel))
        {
            EXPECT_FALSE (trem->getDisplay().isVisible());
        }

        panel->powerButton.triggerClick();
        EXPECT_TRUE (pumpUntil ([&] { return panel->getControl ("c0")->isEnabled(); })) << id;
        EXPECT_TRUE (panel->getControl ("c0")->isEnabled()) << id;
        if (auto* trem = dynamic_cast<FX_TrePanPnl*> (panel))
        {
            EXPECT_TRUE (trem->getDisplay().isVisible());
        }
    }
}

// A unit preset sets values only: power, minimise, the lane and every modulation slot,
// the sideband pair's included, stay as they were; the tremolo-pan's division knob is the
// one knob whose slots come from the preset.
TEST (FxCombShiftTremPanels, presetLoadsKeepPowerMinimiseSlotsAndLane)
{
    FxRackRig rig;
    struct Case
    {
        FxId id;
        const char* loadedSlot;
    };
    for (const auto& c : { Case { dualComb, nullptr }, Case { trePan, "k1" }, Case { pitchShifter, nullptr }, Case { freqShifter, nullptr } })
    {
        auto* panel = openPanel<FX_TablePanel> (rig, c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        auto unit = panel->getUnitTree();
        juce::ValueTree preset ("Preset");
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>> { { "a0", 0 },
                                                                                                { "z0", 1 },
                                                                                                { "_0", 4 },
                                                                                                { "c1", 5 },
                                                                                                { "c2", 0.5 },
                                                                                                { "g3", 7 },
                                                                                                { "g4", -0.5 },
                                                                                                { "k1", 3 },
                                                                                                { "f0", 0.75 } })
            preset.setProperty (key, value, nullptr);
        panel->loadUnitStateFromVt (preset);

        for (const auto* key : { "c1", "c2", "g3", "g4", "0" })
            EXPECT_EQ ((double) unit.getProperty (panel->paramId (key)), 0.0) << c.id << " " << key;
        EXPECT_EQ ((int) unit.getProperty (panel->paramId ("a0")), 1) << c.id;
        EXPECT_EQ ((int) unit.getProperty (panel->paramId ("z0")), 0) << c.id;
        EXPECT_DOUBLE_EQ ((double) unit.getProperty (panel->paramId ("f0")), 0.75) << c.id;
        if (c.loadedSlot != nullptr)
        {
            EXPECT_EQ ((double) unit.getProperty (panel->paramId (c.loadedSlot)), 3.0) << c.id;
        }
    }
}

// Sync on shows the division knob in the rate knob's place and the clock type; sync off
// the rate knob; an undo of the switch swaps them back.
TEST (FxCombShiftTremPanels, trePanSyncSwapsRateAndDivisionKnobs)
{
    FxRackRig rig;
    auto* trem = openPanel<FX_TrePanPnl> (rig, trePan);
    ASSERT_NE (trem, nullptr);
    auto* rate = trem->getControl ("c0");
    auto* division = trem->getControl ("k0");
    auto& clockType = *trem->getClockType ("j0");
    EXPECT_TRUE (division->isVisible() && clockType.isVisible() && ! rate->isVisible());
    EXPECT_EQ (division->getBounds(), rate->getBounds());
    EXPECT_EQ (divisionShown (*trem), "1/4");
    EXPECT_EQ (trem->getWaveSelector().getCurrentIndex(), 0);

    rig.rig.processor.setNewTransaction();
    button (*trem, "i0").triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return rate->isVisible(); }));
    EXPECT_FALSE (division->isVisible() || clockType.isVisible());

    rig.undo();
    EXPECT_TRUE (pumpUntil ([&] { return division->isVisible() && ! rate->isVisible(); }));
}

// The division text shows the knob's value with the clock type, each held to its range
// however far a stored value lies outside it.
TEST (FxCombShiftTremPanels, trePanDivisionTextFollowsSliderAndClockType)
{
    FxRackRig rig;
    auto* trem = openPanel<FX_TrePanPnl> (rig, trePan);
    ASSERT_NE (trem, nullptr);
    auto unit = trem->getUnitTree();
    struct Case
    {
        double division, clockType;
        const char* text;
    };
    const Case cases[] {
        { 4, 1, "1/4T" },  { 4, 2, "1/4D" }, { 0, 0, "4/1" }, { 8, 0, "1/64" }, { 7, 1, "1/32T" }, { 20, 7, "1/64D" }, // beyond both ends
        { -3, -1, "4/1" },
    };
    for (const auto& c : cases)
    {
        unit.setProperty ("F_C7_k0", c.division, nullptr);
        unit.setProperty ("F_C7_j0", c.clockType, nullptr);
        pumpUntil ([&] { return divisionShown (*trem) == c.text; });
        EXPECT_EQ (divisionShown (*trem), c.text) << c.division << " " << c.clockType;
    }
}
