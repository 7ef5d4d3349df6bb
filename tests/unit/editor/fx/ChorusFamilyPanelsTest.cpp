/*
 * Tests the six chorus-family effect panels loaded together into an effect rack rig. It checks
 * what each binds on load and the order in which initialize() writes, the value text of each
 * control, and the layout of the band and knob grid. It also covers the waveform and stage
 * selectors, enabling by the unit's power, and what a unit preset may change. The Kind table feeds
 * both the binding and power tests. Each entry gives the property prefix, the non-knob controls in
 * initialize()'s order, the knobs with their defaults, and a value initialize() leaves as it is.
 */
#include "panels/fx/FX_BBPFlangerPnl.h"
#include "panels/fx/FX_ChorusPnl.h"
#include "panels/fx/FX_FlangerPnl.h"
#include "panels/fx/FX_PhaserPnl.h"
#include "panels/fx/FX_TriChorusPnl.h"
#include "panels/fx/FX_VibratoPnl.h"
#include "unit/editor/fx/FxRackRig.h"
#include "widgets/rack/QoRackUnitHeaderLayout.h"
#include "unit/editor/fx/FxValueTextCase.h"

#include <gtest/gtest.h>

namespace
{
constexpr FxId chorus = 7, triChorus = 8, vibrato = 9, flanger = 10, bbpFlanger = 11, phaser = 12;
// The rack description that every test hands to rig.load.
const juce::String allSix ("FX:10 80 90 100 110 120 130");

struct Default
{
    const char* key;
    float value;
    bool toggle = false; // created by the binding as the integer 0 or 1
};

struct Kind
{
    FxId id;
    const char* head;
    std::vector<Default> others; // the controls after the knobs, in initialize()'s order
    std::vector<Default> knobs;
    // A key bound with this default that initialize() does not write; only the chorus has one.
    std::optional<Default> keptByInitialize {};

    // Joins the unit's prefix and a key, e.g. F_C0_ and c0 give F_C0_c0.
    [[nodiscard]] juce::Identifier property (const juce::String& key) const { return juce::String (head) + key; }
};

const Kind kinds[] {
    { chorus,
      "F_C0_",
      { { "j0", 0.1033f }, { "l0", 0.96731f }, { "k0", 0.0f, true } },
      { { "c0", 0.738f }, { "d0", 0.25f }, { "e0", 0.4f }, { "f0", 0.0f }, { "g0", 1.0f }, { "h0", 1.0f } },
      Default { "i0", 0.0f } },
    { triChorus,
      "F_C1_",
      { { "j0", 0.234f }, { "l0", 0.674f } },
      { { "c0", 0.5f }, { "d0", 0.5f }, { "e0", 0.5f }, { "f0", 0.7f }, { "g0", 1.0f }, { "h0", 1.0f } } },
    { vibrato, "F_C2_", { { "j0", 0.0f }, { "k0", 1.0f } }, { { "c0", 0.5f }, { "d0", 0.35f }, { "e0", 0.0f }, { "f0", 0.5f } } },
    { flanger,
      "F_C3_",
      { { "i0", 1.0f }, { "j0", 0.2f }, { "k0", 0.0f, true } },
      { { "c0", 0.3f }, { "d0", 0.5f }, { "e0", 0.9f }, { "f0", 0.7f }, { "g0", 0.0f }, { "h0", 1.0f } } },
    { bbpFlanger,
      "F_C4_",
      { { "i0", 0.0f }, { "j0", 0.0f }, { "k0", 0.0f, true } },
      { { "c0", 0.2f }, { "d0", 0.5f }, { "e0", 0.7f }, { "f0", 0.0f }, { "g0", 0.5f }, { "h0", 0.5f } } },
    { phaser,
      "F_C5_",
      { { "i0", 0.0f }, { "j0", 0.0f }, { "k0", 0.0f, true } },
      { { "c0", 0.41f }, { "d0", 0.481f }, { "e0", 0.8f }, { "f0", 0.15f }, { "g0", 0.0f }, { "h0", 1.0f } } },
};

// Keeps the knob key's first letter and appends the slot number, so knob c0 with slot 2 gives c2.
juce::String slotKey (const Default& knob, int slot) { return juce::String::charToString ((juce::juce_wchar) knob.key[0]) + juce::String (slot); }

// The keys in the order initialize() writes them.
std::vector<juce::String> initOrder (const Kind& kind)
{
    // initialize() writes 0, a0 and z0 first, then the other controls, then each knob followed by
    // its four slots. The chorus thus expects 3 + 3 + 6 × 5 = 36 writes.
    std::vector<juce::String> keys { "0", "a0", "z0" };
    for (const auto& d : kind.others)
        keys.push_back (d.key);
    for (const auto& knob : kind.knobs)
    {
        keys.push_back (knob.key);
        for (int s = 1; s <= 4; ++s)
            keys.push_back (slotKey (knob, s));
    }
    return keys;
}

// Records the id of each changed property in order, and leaves the tree's listeners when
// destroyed.
struct PropertyOrder : juce::ValueTree::Listener
{
    explicit PropertyOrder (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~PropertyOrder() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { ids.push_back (id.toString()); }

    juce::ValueTree tree;
    std::vector<juce::String> ids;
};

FX_ChorusFamilyPnl* panelOf (FxRackRig& rig, FxId id) { return rig.panel<FX_ChorusFamilyPnl> (id); }
} // namespace

// Each panel binds every key with its default (single precision widened, toggles as
// integers) and every slot empty, and initialize() writes its keys in its order; the
// chorus leaves its waveform as it is. A stored unit is adopted.
TEST (ChorusFamilyPanels, bindDefaultsAndInitialiseInOrder)
{
    // The stored unit is in the tree before loading, so the chorus panel adopts it instead of
    // creating a new one.
    FxRackRig rig;
    juce::ValueTree stored ("F_C0_");
    stored.setProperty ("F_C0_c0", 0.125, nullptr);
    rig.tree().appendChild (stored, nullptr);
    rig.load (allSix);
    // ValueTree equality compares the shared object, so this proves the stored tree itself was
    // adopted.
    EXPECT_EQ (rig.unitTree ("F_C0_"), stored);
    EXPECT_DOUBLE_EQ ((double) stored["F_C0_c0"], 0.125);

    for (const auto& kind : kinds)
    {
        auto* panel = panelOf (rig, kind.id);
        ASSERT_NE (panel, nullptr) << kind.id;
        auto unit = rig.unitTree (kind.head);
        // Power a0 is bound as integer 1 and z0 as integer 0.
        EXPECT_EQ (unit[kind.property ("a0")], juce::var (1)) << kind.id;
        EXPECT_EQ (unit[kind.property ("z0")], juce::var (0)) << kind.id;
        EXPECT_EQ ((double) unit[kind.property ("0")], 0.0) << kind.id;

        auto bound = kind.others;
        bound.insert (bound.end(), kind.knobs.begin(), kind.knobs.end());
        if (kind.keptByInitialize)
            bound.push_back (*kind.keptByInitialize);
        for (const auto& d : bound)
        {
            const auto value = unit[kind.property (d.key)];
            // Toggles hold integers, and every other key holds a double widened from its float
            // default.
            EXPECT_TRUE (d.toggle ? value.isInt() : value.isDouble()) << kind.id << " " << d.key;
            // The chorus rate c0 keeps the stored 0.125, not its default.
            if (kind.id != chorus || juce::String (d.key) != "c0")
            {
                EXPECT_EQ ((double) value, (double) d.value) << kind.id << " " << d.key;
            }
        }
        for (const auto& knob : kind.knobs)
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ ((double) unit[kind.property (slotKey (knob, s))], 0.0) << kind.id << " " << slotKey (knob, s);

        // Every key away from its default, so that each write shows.
        for (int i = 0; i < unit.getNumProperties(); ++i)
        {
            const auto id = unit.getPropertyName (i);
            // ValueTree notifies only on a real change, so each value is flipped away from 0 or to
            // 0. This way every write by initialize() reaches the recorder.
            unit.setProperty (id, (double) unit[id] == 0.0 ? 1.0 : 0.0, nullptr);
        }
        PropertyOrder written (unit);
        panel->initialize();
        // Checks the count first; the loop below then compares only as far as both lists reach.
        EXPECT_EQ (written.ids.size(), initOrder (kind).size()) << kind.id;
        for (size_t i = 0; i < written.ids.size() && i < initOrder (kind).size(); ++i)
            EXPECT_EQ (written.ids[i], kind.head + initOrder (kind)[i]) << kind.id << " write " << i;
        for (const auto& d : bound)
        {
            // The kept key was flipped from 0 to 1.0 above, and initialize() must leave it there.
            const auto kept = kind.keptByInitialize && juce::String (d.key) == kind.keptByInitialize->key;
            EXPECT_EQ ((double) unit[kind.property (d.key)], kept ? 1.0 : (double) d.value) << kind.id << " " << d.key << (kept ? " kept" : "");
        }
    }
}

// Every value text the panels show for the examples of their rules, including the
// rounding, padding and unit switches at the edges.
TEST (ChorusFamilyPanels, showEveryValueAsText)
{
    FxRackRig rig;
    rig.load (allSix);

    // Each case names the panel, the key, the stored value and the expected text. Vibrato f0 shows
    // the sign by its side of 0.5: 0.499 reads -0.1 dB, 0.5 reads 0 dB and 0.501 reads +0 dB.
    // Phaser j0 counts 0 to 4 read as 4 to 12 stages, in steps of 2.
    const FxValueTextCase cases[] {
        { chorus, "c0", 0.0, "0.1  Hz" },
        { chorus, "c0", (double) 0.738f, "1.69 Hz" },
        { chorus, "c0", 0.5, "0.64 Hz" },
        { chorus, "c0", 1.0, "5    Hz" },
        { chorus, "d0", 0.0, "2 ms" },
        { chorus, "d0", 0.25, "3 ms" },
        { chorus, "d0", 0.5, "5.2 ms" },
        { chorus, "d0", 1.0, "20 ms" },
        { chorus, "e0", 0.125, "12 %" },
        { chorus, "e0", 0.375, "38 %" },
        { chorus, "f0", 0.5, "50" },
        { chorus, "j0", 0.0, "20 Hz" },
        { chorus, "j0", (double) 0.1033f, "30 Hz" },
        { chorus, "j0", 0.5, "141.6 Hz" },
        { chorus, "j0", 1.0, "1 kHz" },
        { chorus, "l0", 0.0, "800 Hz" },
        { chorus, "l0", 0.5, "4 kHz" },
        { chorus, "l0", (double) 0.96731f, "18 kHz" },
        { chorus, "l0", 1.0, "20 kHz" },
        { triChorus, "f0", 0.0, "0.1  Hz" },
        { triChorus, "f0", 0.5, "0.86 Hz" },
        { triChorus, "f0", (double) 0.7f, "2    Hz" },
        { triChorus, "c0", 0.5, "50 %" },
        { triChorus, "j0", (double) 0.234f, "50 Hz" },
        { triChorus, "j0", 1.0, "1 kHz" },
        { triChorus, "l0", (double) 0.674f, "7 kHz" },
        { triChorus, "l0", 0.0, "800 Hz" },
        { triChorus, "l0", 1.0, "20 kHz" },
        { vibrato, "c0", 0.0, "0.1  Hz" },
        { vibrato, "c0", 0.35, "0.61 Hz" },
        { vibrato, "c0", 0.5, "1.2  Hz" },
        { vibrato, "f0", 0.0, "-12 dB" },
        { vibrato, "f0", 0.25, "-6 dB" },
        { vibrato, "f0", 0.49, "-0.3 dB" },
        { vibrato, "f0", 0.499, "-0.1 dB" },
        { vibrato, "f0", 0.5, "0 dB" },
        { vibrato, "f0", 0.501, "+0 dB" },
        { vibrato, "f0", 0.505, "+0.1 dB" },
        { vibrato, "f0", 1.0, "+12 dB" },
        { vibrato, "j0", 0.0, "20 Hz" },
        { vibrato, "j0", 1.0, "1 kHz" },
        { vibrato, "k0", 0.0, "500 Hz" },
        { vibrato, "k0", 1.0, "20 kHz" },
        { flanger, "c0", 0.0, "0.05 Hz" },
        { flanger, "c0", (double) 0.3f, "0.2  Hz" },
        { flanger, "c0", 0.5, "0.59 Hz" },
        { flanger, "c0", 1.0, "10   Hz" },
        { flanger, "d0", 0.0, "0.5 ms" },
        { flanger, "d0", 0.5, "1.6 ms" },
        { flanger, "d0", 1.0, "7 ms" },
        { flanger, "f0", (double) 0.7f, "70" },
        { flanger, "j0", 0.0, "20 Hz" },
        { flanger, "j0", (double) 0.2f, "43.8 Hz" },
        { flanger, "j0", 1.0, "1 kHz" },
        { bbpFlanger, "c0", 0.0, "0.05 Hz" },
        { bbpFlanger, "c0", (double) 0.2f, "0.48 Hz" },
        { bbpFlanger, "c0", 0.5, "1.87 Hz" },
        { bbpFlanger, "c0", 1.0, "10   Hz" },
        { bbpFlanger, "d0", 0.5, "50 %" },
        { bbpFlanger, "e0", (double) 0.7f, "70" },
        { bbpFlanger, "g0", 0.0, "-12 dB" },
        { bbpFlanger, "g0", 0.5, "0 dB" },
        { bbpFlanger, "g0", 0.502, "+0 dB" },
        { bbpFlanger, "g0", 0.75, "+6 dB" },
        { bbpFlanger, "g0", 1.0, "+12 dB" },
        { bbpFlanger, "j0", 0.5, "141.6 Hz" },
        { phaser, "c0", 0.0, "0.05 Hz" },
        { phaser, "c0", (double) 0.41f, "1.3  Hz" },
        { phaser, "c0", 0.5, "2.23 Hz" },
        { phaser, "d0", 0.0, "100 Hz" },
        { phaser, "d0", 0.45, "862 Hz" },
        { phaser, "d0", (double) 0.481f, "1 kHz" },
        { phaser, "d0", 0.5, "1.09 kHz" },
        { phaser, "d0", 1.0, "12 kHz" },
        { phaser, "f0", (double) 0.15f, "15" },
        { phaser, "h0", 1.0, "100 %" },
        { phaser, "j0", 0.0, "4" },
        { phaser, "j0", 1.0, "6" },
        { phaser, "j0", 2.0, "8" },
        { phaser, "j0", 3.0, "10" },
        { phaser, "j0", 4.0, "12" },
    };
    for (const auto& c : cases)
    {
        expectValueText (panelOf (rig, c.id), c);
    }

    // The barber-pole rate runs on the fast exponential, whose 19.98 at ln 20 keeps the top
    // at 10 Hz where the exact one goes past it.
    EXPECT_EQ (UnitValueText::rateHz (2.995732273553991, 52.473684210526315, 5.0).format (1.0), "10.01Hz");
}

// The content area 400 x 300 at the body's origin: the band and its controls, the knob
// grid of three columns (two for the vibrato), and the invert toggle at the end of its
// knob's caption. An empty content area leaves every control empty.
TEST (ChorusFamilyPanels, layOutTheBandAndTheKnobGrid)
{
    FxRackRig rig;
    rig.load (allSix);

    using R = juce::Rectangle<int>;
    struct Placed
    {
        const char* key;
        R caption, control;
    };
    struct Case
    {
        FxId id;
        std::vector<int> columns;
        std::vector<Placed> placed; // band controls, and captions that differ from the grid's
    };
    // Placements shared by several kinds. Empty captions mean the control has none, and so no
    // caption is checked for it.
    const Placed hpLeft { "j0", { 17, 24, 50, 29 }, { 68, 24, 117, 29 } }, lpRight { "l0", { 215, 24, 50, 29 }, { 266, 24, 117, 29 } };
    const Placed waveLeft { "i0", {}, { 17, 17, 86, 43 } };
    const Placed toggleAtFb { "k0", {}, { 95, 188, 29, 28 } }, fbCaption { "f0", { 14, 188, 81, 28 }, { 14, 216, 114, 75 } };
    const Case cases[] {
        { chorus, { 14, 143, 272 }, { hpLeft, lpRight, toggleAtFb, fbCaption } },
        { triChorus, { 14, 143, 272 }, { hpLeft, lpRight } },
        { vibrato, { 8, 210 }, { { "j0", { 14, 24, 56, 29 }, { 71, 24, 121, 29 } }, { "k0", { 208, 24, 56, 29 }, { 265, 24, 121, 29 } } } },
        { flanger, { 14, 143, 272 }, { waveLeft, { "j0", { 176, 24, 72, 29 }, { 249, 24, 134, 29 } }, toggleAtFb, fbCaption } },
        { bbpFlanger,
          { 14, 143, 272 },
          { waveLeft,
            { "j0", { 176, 24, 72, 29 }, { 249, 24, 134, 29 } },
            { "k0", {}, { 356, 80, 27, 26 } },
            { "e0", { 272, 80, 84, 26 }, { 272, 108, 114, 75 } } } },
        { phaser, { 14, 143, 272 }, { waveLeft, { "j0", { 161, 24, 133, 29 }, { 295, 24, 88, 29 } }, toggleAtFb, fbCaption } },
    };

    // The header is a fixed fraction of the 300-pixel height, truncated; content bounds are offset
    // by it.
    const auto header = (int) (QoRackUnitHeaderLayout::headerWidthFactor * 300.0f);
    for (const auto& c : cases)
    {
        auto* panel = panelOf (rig, c.id);
        panel->setSize (header + 400, 300);
        // Shifts expected bounds into the body, but keeps empty rectangles as they are, matching
        // how empty controls are placed.
        auto inBody = [header] (R r) { return r.isEmpty() ? r : r.translated (header, 0); };
        EXPECT_EQ (panel->getBandBackground(), inBody ({ 9, 9, 382, 59 }).toFloat()) << c.id;

        const auto n = c.columns.size();
        // Three columns are 114 wide, and the vibrato's two are 183.
        const auto width = n == 3 ? 114 : 183;
        for (size_t i = 0; i < 2 * n; ++i)
        {
            // Knob keys start at c0 and run one letter on. With three columns, c0 to e0 form the
            // first row (captions at y 80, controls at 108), and f0 to h0 the second (188 and
            // 216).
            const auto key = juce::String::charToString ((juce::juce_wchar) ('c' + i)) + "0";
            const auto firstRow = i < n;
            const auto x = c.columns[i % n];
            auto caption = firstRow ? R (x, 80, width, 26) : R (x, 188, width, 28);
            // Band controls and shifted captions override the grid's caption from the table.
            for (const auto& p : c.placed)
                if (key == p.key)
                    caption = p.caption;
            EXPECT_EQ (panel->getCaption (key)->getBounds(), inBody (caption)) << c.id << " " << key;
            EXPECT_EQ (panel->getControl (key)->getBounds(), inBody (R (x, firstRow ? 108 : 216, width, 75))) << c.id << " " << key;
        }
        for (const auto& p : c.placed)
        {
            if (auto* caption = panel->getCaption (p.key))
            {
                EXPECT_EQ (caption->getBounds(), inBody (p.caption)) << c.id << " " << p.key;
            }
            EXPECT_EQ (panel->getControl (p.key)->getBounds(), inBody (p.control)) << c.id << " " << p.key;
        }
        if (c.id == chorus)
        {
            EXPECT_TRUE (panel->getControl ("i0")->getBounds().isEmpty()) << "the chorus shows no waveform selector";
        }

        // A zero size must leave every control and caption of the description empty.
        panel->setSize (0, 0);
        for (const auto& row : panel->getDescription().controls)
        {
            EXPECT_TRUE (panel->getControl (row.key)->getBounds().isEmpty()) << c.id << " " << row.key;
            if (auto* caption = panel->getCaption (row.key))
            {
                EXPECT_TRUE (caption->getBounds().isEmpty()) << c.id << " " << row.key;
            }
        }
    }
}

// The waveform selectors light the stored index, clamped to their two buttons; the stage
// box shows a stored count beyond its range as its nearest end.
TEST (ChorusFamilyPanels, selectorsShowTheirStoredChoice)
{
    FxRackRig rig;
    rig.load (allSix);
    auto wave = [&rig] (FxId id) { return dynamic_cast<ChorusWaveButton*> (panelOf (rig, id)->getControl ("i0")); };
    // Returns which of the two buttons is lit, or -1 if neither.
    auto lit = [] (ChorusWaveButton* w) { return w->getButton (0).getToggleState() ? 0 : w->getButton (1).getToggleState() ? 1 : -1; };

    EXPECT_EQ (lit (wave (flanger)), 1) << "Tri";
    EXPECT_EQ (lit (wave (phaser)), 0) << "Sin";
    EXPECT_EQ (lit (wave (bbpFlanger)), 0) << "Down";
    EXPECT_EQ (wave (bbpFlanger)->getButton (0).getButtonText(), "Down");
    EXPECT_EQ (wave (bbpFlanger)->getButton (1).getButtonText(), "Up");
    EXPECT_EQ (wave (flanger)->getButton (0).getButtonText(), "Sin");
    EXPECT_FALSE (dynamic_cast<juce::Button*> (panelOf (rig, bbpFlanger)->getControl ("k0"))->getToggleState());

    auto flangerUnit = rig.unitTree ("F_C3_");
    wave (flanger)->getButton (0).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (double) flangerUnit["F_C3_i0"] == 0.0; })) << "the click writes Sin";
    EXPECT_EQ ((double) flangerUnit["F_C3_i0"], 0.0);
    panelOf (rig, flanger)->initialize();
    EXPECT_TRUE (pumpUntil ([&] { return lit (wave (flanger)) == 1; })) << "initialize sets the flanger back to Tri";

    // Stored indices clamp to the two buttons: 7 and 2 light 1, and -3 and 0 light 0.
    for (const auto& [stored, expected] : std::initializer_list<std::pair<double, int>> { { 7.0, 1 }, { -3.0, 0 }, { 2.0, 1 }, { 0.0, 0 } })
    {
        flangerUnit.setProperty ("F_C3_i0", stored, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return lit (wave (flanger)) == expected; })) << stored;
    }

    auto* stages = panelOf (rig, phaser)->getValueSlider ("j0");
    auto phaserUnit = rig.unitTree ("F_C5_");
    // Each stored count differs from the one before, so every write notifies. Counts beyond the
    // range show their nearest end: 9 reads 12 and -2 reads 4.
    for (const auto& [stored, expected] : std::initializer_list<std::pair<double, const char*>> { { 9.0, "12" }, { 4.0, "12" }, { 9.0, "12" }, { -2.0, "4" } })
    {
        phaserUnit.setProperty ("F_C5_j0", stored, nullptr);
        ASSERT_TRUE (awaitPostedMessages()) << "the box follows the stored count, " << stored;
        EXPECT_EQ (stages->getTextFromValue (stages->getValue()), expected) << stored;
    }
}

// The unit's power enables every control and caption; a unit preset sets the sound only: never power, minimise, lane or a slot.
TEST (ChorusFamilyPanels, followPowerAndLoadPresetsAsSoundOnly)
{
    FxRackRig rig;
    rig.load (allSix);
    ASSERT_TRUE (rig.awaitRack());
    // The unit order before any preset, compared again at the end.
    const auto order = rig.order();

    for (const auto& kind : kinds)
    {
        auto* panel = panelOf (rig, kind.id);
        auto unit = rig.unitTree (kind.head);
        // True when every described control and any caption it has match the wanted enabled state.
        auto controlsEnabled = [panel] (bool on)
        {
            for (const auto& row : panel->getDescription().controls)
            {
                if (panel->getControl (row.key)->isEnabled() != on)
                    return false;
                if (auto* caption = panel->getCaption (row.key); caption != nullptr && caption->isEnabled() != on)
                    return false;
            }
            return true;
        };
        ASSERT_TRUE (controlsEnabled (true)) << kind.id;
        unit.setProperty (kind.property ("a0"), 0, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return controlsEnabled (false); })) << kind.id;
        unit.setProperty (kind.property ("a0"), 1, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return controlsEnabled (true); })) << kind.id;

        // The preset also carries power off, minimise on, a "_0" entry and nonzero slots. The
        // checks below show that only c0 reaches the unit.
        juce::ValueTree preset ("Preset");
        preset.setProperty ("a0", 0, nullptr);
        preset.setProperty ("z0", 1, nullptr);
        preset.setProperty ("_0", 4, nullptr);
        preset.setProperty ("c0", 0.25, nullptr);
        for (const auto& knob : kind.knobs)
            for (int s = 1; s <= 4; ++s)
                preset.setProperty (slotKey (knob, s), s % 2 == 1 ? 5.0 : 0.5, nullptr);
        panel->loadUnitStateFromVt (preset);

        EXPECT_EQ ((double) unit[kind.property ("c0")], 0.25) << kind.id;
        EXPECT_EQ ((double) unit[kind.property ("a0")], 1.0) << kind.id;
        EXPECT_EQ ((double) unit[kind.property ("z0")], 0.0) << kind.id;
        EXPECT_EQ ((double) unit[kind.property ("0")], 0.0) << kind.id;
        for (const auto& knob : kind.knobs)
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ ((double) unit[kind.property (slotKey (knob, s))], 0.0) << kind.id << " " << slotKey (knob, s);
        EXPECT_TRUE (panel->isUnitOn()) << kind.id;
        EXPECT_FALSE (panel->isMinimised()) << kind.id;
    }
    // Lets any posted change land before confirming that the rack's unit order is unchanged.
    pump (100);
    EXPECT_EQ (rig.order(), order);
}
