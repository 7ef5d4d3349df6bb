/*
 * Tests the compressor, gate, formant, three-band and tilt equaliser panels, each loaded alone
 * into a rack rig through FxDynEq::loadUnit. The kinds table gives each kind's id, the prefix of
 * its property names and the order in which initialize() must write those properties. The tests
 * check that binding writes typed defaults and that presets leave modulation slots at zero. They
 * also check that controls and displays follow the power property, that value texts match exactly
 * and that layouts at tiny sizes keep every child extent non-negative.
 */
#include "panels/fx/FX_3BandEqPnl.h"
#include "panels/fx/FX_CompPnl.h"
#include "panels/fx/FX_GatePnl.h"
#include "panels/fx/FX_TiltEqPnl.h"
#include "panels/fx/FX_VowelPnl.h"
#include "unit/editor/fx/FxDynEqRig.h"
#include "unit/editor/fx/FxValueTextCase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// "c*" stands for a value key and its four slot keys.
juce::StringArray expand (std::initializer_list<const char*> list)
{
    // A trailing star expands to indices 0 through 4. For example, { "0", "c*" } gives "0", "c0",
    // "c1", "c2", "c3", "c4", six keys in the order listed.
    juce::StringArray keys;
    for (const auto* k : list)
    {
        const juce::String key (k);
        // Keys without a star are kept as written; otherwise the star is dropped and each index is
        // appended.
        if (! key.endsWith ("*"))
            keys.add (key);
        else
            for (int i = 0; i <= 4; ++i)
                keys.add (key.dropLastCharacters (1) + juce::String (i));
    }
    return keys;
}

struct Kind
{
    // Passed to FxDynEq::loadUnit, which loads a rack program holding this kind beside the main
    // filter.
    FxId id;
    // Prefix of every property name in the unit's tree, such as "F_G0_" + "c0".
    const char* head;
    // Property names without the prefix, in the exact order initialize() must add them to an
    // emptied tree.
    juce::StringArray initOrder;
};

// Every order starts with "0", "a0", "z0"; a0 is the power property that followThePower toggles.
const Kind kinds[] {
    { FxDynEq::comp, "F_G0_", expand ({ "0", "a0", "z0", "i0", "c*", "d*", "e*", "f*", "g0", "h0" }) },
    { FxDynEq::gate, "F_G1_", expand ({ "0", "a0", "z0", "c*", "d*", "e0", "f0" }) },
    { FxDynEq::formant, "F_D3_", expand ({ "0", "a0", "z0", "g0", "h0", "c*", "d*", "e*", "f*", "l*", "i0", "j0", "k0" }) },
    { FxDynEq::threeBand, "F_D2_", expand ({ "0", "a0", "z0", "i0", "j0", "c*", "d*", "e*", "f*", "g*", "h*" }) },
    { FxDynEq::tiltEq, "F_D4_", expand ({ "0", "a0", "z0", "f0", "g0", "c*", "d*", "e*" }) },
};
} // namespace

// Binding a fresh unit writes every default with its type (numbers as doubles widened
// from single precision, toggles as 0 or 1, slots 0); initialize() writes them again in
// the kind's order.
TEST (FxDynEqPanels, bindDefaultsAndInitialiseInTheirOrder)
{
    // One rig serves all kinds; each loadUnit call loads a new program, so the next kind's panel
    // replaces the last.
    FxRackRig rig;
    for (const auto& kind : kinds)
    {
        auto* panel = FxDynEq::loadUnit (rig, kind.id);
        ASSERT_NE (panel, nullptr) << kind.id;
        auto unit = rig.unitTree (kind.head);
        for (const auto& row : panel->getDescription().controls)
        {
            const auto value = unit.getProperty (kind.head + juce::String (row.key));
            // Both sides are read as doubles, so a default held in single precision compares equal
            // to its widened stored value.
            EXPECT_EQ ((double) value, (double) row.defaultValue) << kind.id << " " << row.key;
            // Toggles must be stored as non-double values (0 or 1); every other kind of control
            // must be stored as a double.
            EXPECT_EQ (value.isDouble(), row.kind != UnitControlKind::toggle) << kind.id << " " << row.key;
            // Slot keys share the value's letter, and index 0 is the value itself. Rows with slots
            // check indices 1 to 4 for zero, and rows without slots run no iterations.
            for (int s = 1; s <= (row.hasSlots() ? 4 : 0); ++s)
                EXPECT_EQ ((double) unit.getProperty (kind.head + row.letter() + juce::String (s)), 0.0) << kind.id << " " << row.key;
        }

        // Emptying the tree means the only properties left are those initialize() adds. JUCE keeps
        // a ValueTree's properties in insertion order, so getPropertyName(i) reveals that order.
        unit.removeAllProperties (nullptr);
        panel->initialize();
        // Matching the count first rules out extra or missing keys before the per-index name
        // check.
        ASSERT_EQ (unit.getNumProperties(), kind.initOrder.size()) << kind.id;
        for (int i = 0; i < unit.getNumProperties(); ++i)
            EXPECT_EQ (unit.getPropertyName (i).toString(), kind.head + kind.initOrder[i]) << kind.id << " at " << i;
    }
}

// A unit preset sets values (each as its control's nearest step in its range) but never a
// modulation slot.
TEST (FxDynEqPanels, presetsLeaveTheSlots)
{
    FxRackRig rig;
    for (const auto& kind : kinds)
    {
        auto* panel = FxDynEq::loadUnit (rig, kind.id);
        ASSERT_NE (panel, nullptr) << kind.id;
        juce::ValueTree preset ("Preset");
        // Preset keys carry no prefix. c0 is a value, while c1 and d3 are slot keys, which must
        // stay at zero after loading.
        preset.setProperty ("c0", 0.25, nullptr);
        preset.setProperty ("c1", 5, nullptr);
        preset.setProperty ("d3", 7, nullptr);
        panel->loadUnitStateFromVt (preset);
        const auto unit = rig.unitTree (kind.head);
        const auto* c0 = panel->getDescription().controls.find ("c0");
        // snapToLegalValue rounds to the nearest interval step and clamps to the range. With low
        // 0, high 4 and interval 1, the value 0.25 would be stored as 0.
        const juce::NormalisableRange<double> c0Control (c0->low, c0->high, c0->interval);
        EXPECT_DOUBLE_EQ ((double) unit.getProperty (kind.head + juce::String ("c0")), c0Control.snapToLegalValue (0.25)) << kind.id;
        EXPECT_EQ ((double) unit.getProperty (kind.head + juce::String ("c1")), 0.0) << kind.id;
        EXPECT_EQ ((double) unit.getProperty (kind.head + juce::String ("d3")), 0.0) << kind.id;
    }
}

// With the power off every control, slot pair and the lane box is disabled and the
// display hidden; power on brings them back, however the power changed.
TEST (FxDynEqPanels, followThePower)
{
    FxRackRig rig;
    for (const auto& kind : kinds)
    {
        auto* panel = FxDynEq::loadUnit (rig, kind.id);
        ASSERT_NE (panel, nullptr) << kind.id;
        auto* display = FxDynEq::displayOf (*panel);
        // The lambda is true only when every control, every slot pair, the vowel panel's character
        // selector and any display all match the requested power state. A null display, as for the
        // formant kind, counts as matching.
        auto allFollow = [&] (bool on)
        {
            for (const auto& row : panel->getDescription().controls)
            {
                if (auto* control = panel->getControl (row.key); control != nullptr && control->isEnabled() != on)
                    return false;
                if (auto* slots = panel->getSlots (row.key); slots != nullptr && slots->isEnabled() != on)
                    return false;
            }
            if (auto* vowel = dynamic_cast<FX_VowelPnl*> (panel); vowel != nullptr && vowel->getCharacterSelector().isEnabled() != on)
                return false;
            return display == nullptr || display->isVisible() == on;
        };
        // A freshly loaded unit must already be powered on.
        ASSERT_TRUE (allFollow (true)) << kind.id;
        // The power is changed through the tree directly, not through the panel's own control.
        rig.unitTree (kind.head).setProperty (kind.head + juce::String ("a0"), 0, nullptr);
        // The condition is polled with pumpUntil, so the panel may react on a later message-loop
        // pass rather than during setProperty.
        EXPECT_TRUE (pumpUntil ([&] { return allFollow (false); })) << kind.id;
        rig.unitTree (kind.head).setProperty (kind.head + juce::String ("a0"), 1, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return allFollow (true); })) << kind.id;
    }
}

// Every value-text example of the five panels, to the character.
TEST (FxDynEqPanels, showEveryValueTextExample)
{
    using namespace FxDynEq;
    // Each case gives a kind, a property key, a raw stored value and the exact text expected.
    // Near-boundary values pin the rounding and sign, such as three-band h0 at 0.501 showing "+0
    // dB" but 0.499 showing "-0.1 dB".
    const FxValueTextCase cases[] {
        // Compressor: threshold floored, ratio with two blanks round the colon, times cut by size.
        { comp, "c0", 0.8727999925613403, "0 dB" },
        { comp, "c0", 0.0, "-60 dB" },
        { comp, "c0", 1.0, "6 dB" },
        { comp, "d0", 0.0, "1  :  1" },
        { comp, "d0", 0.5519999861717224, "3  :  1" },
        { comp, "d0", 1.0, "10  :  1" },
        { comp, "e0", 0.5, "0 dB" },
        { comp, "e0", 0.0, "-12 dB" },
        { comp, "e0", 1.0, "12 dB" },
        { comp, "f0", 1.0, "100 %" },
        { comp, "g0", 0.15000000596046448, "15.91 ms" },
        { comp, "g0", 0.52, "99.56 ms" },
        { comp, "g0", 0.525, "101.4 ms" },
        { comp, "g0", 1.0, "500 ms" },
        { comp, "h0", 0.4300000071525574, "174.7 ms" },
        { comp, "h0", 0.29, "96.79 ms" },
        { comp, "h0", 0.3, "101.3 ms" },
        { comp, "h0", 0.94, "994.6 ms" },
        { comp, "h0", 0.95, "1026 ms" },
        // Gate.
        { gate, "c0", 0.5, "-30 dB" },
        { gate, "c0", 0.0, "-60 dB" },
        { gate, "c0", 1.0, "0 dB" },
        { gate, "d0", 0.5, "2.64  :  1" },
        { gate, "d0", 0.0, "1  :  1" },
        { gate, "d0", 0.9999, "9.99  :  1" },
        { gate, "d0", 1.0, "Inf  :  1" },
        { gate, "e0", 0.029999999329447746, "3.47 ms" },
        { gate, "e0", 0.0, "1 ms" },
        { gate, "e0", 0.5, "92.3 ms" },
        { gate, "e0", 1.0, "500 ms" },
        { gate, "f0", 0.5, "227.7 ms" },
        { gate, "f0", 0.0, "10 ms" },
        { gate, "f0", 0.03, "15.89 ms" },
        { gate, "f0", 1.0, "1200 ms" },
        // Formant: the vowel letter of any stored value, clamped; gain over +-10 dB.
        { formant, "c0", 0.0, "A" },
        { formant, "c0", 2.0, "I" },
        { formant, "c0", 4.0, "U" },
        { formant, "c0", 7.0, "U" },
        { formant, "c0", -1.0, "A" },
        { formant, "c0", std::nan (""), "A" },
        { formant, "k0", 3.0, "O" },
        { formant, "e0", 1.0, "+10 dB" },
        { formant, "e0", 0.0, "-10 dB" },
        { formant, "e0", 0.75, "+5 dB" },
        { formant, "e0", 0.5, "0 dB" },
        { formant, "d0", 0.5, "50 %" },
        // Three-band equaliser.
        { threeBand, "c0", 0.5, "111.9 Hz" },
        { threeBand, "c0", 1.0, "500.1 Hz" },
        { threeBand, "d0", 0.5, "1.1 kHz" },
        { threeBand, "d0", 0.4, "797.3 Hz" },
        { threeBand, "d0", 1.0, "5.5 kHz" },
        { threeBand, "e0", 0.5, "4.89 kHz" },
        { threeBand, "e0", 1.0, "16 kHz" },
        { threeBand, "f0", 1.0, "+10 dB" },
        { threeBand, "g0", 0.0, "-10 dB" },
        { threeBand, "h0", 0.5, "0 dB" },
        { threeBand, "h0", 0.501, "+0 dB" },
        { threeBand, "h0", 0.499, "-0.1 dB" },
        { threeBand, "i0", 0.0, "OFF" },
        { threeBand, "j0", 1.0, "OFF" },
        // Tilt equaliser.
        { tiltEq, "c0", 0.0, "30.05 Hz" },
        { tiltEq, "c0", 0.5, "600.5 Hz" },
        { tiltEq, "c0", 1.0, "12000 Hz" },
        { tiltEq, "d0", 0.5, "0dB" },
        { tiltEq, "d0", 0.5004, "0 dB" },
        { tiltEq, "d0", 0.4996, "0 dB" },
        { tiltEq, "d0", 0.001, "11.9 dB" },
        { tiltEq, "d0", 0.0, "12 dB" },
        { tiltEq, "d0", 1.0, "12 dB" },
        { tiltEq, "d0", 0.25, "6 dB" },
        { tiltEq, "d0", 0.75, "6 dB" },
        { tiltEq, "e0", 0.0, "0.38" },
        { tiltEq, "e0", 0.5, "0.64" },
        { tiltEq, "e0", 1.0, "0.9" },
        { tiltEq, "f0", 0.0, "OFF" },
        { tiltEq, "f0", 1e-9, "20Hz" },
        { tiltEq, "f0", 1.0, "1000Hz" },
        { tiltEq, "g0", 0.0, "500Hz" },
        { tiltEq, "g0", 1.0, "OFF" },
    };
    FxRackRig rig;
    for (const auto& c : cases)
    {
        // A panel already in the rig for this id is reused. Only when the rig returns null is the
        // kind loaded, so consecutive cases of one kind share a load.
        auto* panel = rig.panel<FX_TablePanel> (c.id);
        if (panel == nullptr)
            panel = FxDynEq::loadUnit (rig, c.id);
        expectValueText (panel, c);
    }
}

// A panel too small for its controls lays every child out with no negative extent.
TEST (FxDynEqPanels, tinyPanelsKeepEveryExtentAtZeroOrMore)
{
    FxRackRig rig;
    for (const auto& kind : kinds)
    {
        auto* panel = FxDynEq::loadUnit (rig, kind.id);
        ASSERT_NE (panel, nullptr) << kind.id;
        // The three sizes are each smaller than a usual panel, one being only 3 wide. Each setSize
        // changes the size, so JUCE lays the children out again.
        for (const auto& size : { juce::Point<int> { 40, 12 }, juce::Point<int> { 90, 30 }, juce::Point<int> { 3, 200 } })
        {
            panel->setSize (size.x, size.y);
            // Only extents are checked, so children may overlap or leave the panel at these sizes
            // without failing.
            for (auto* child : panel->getChildren())
                EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0) << kind.id << " at " << size.toString() << ": " << child->getName();
        }
    }
}
