#include "data/FxDataHandler.h"
#include "panels/fx/FX_ClipperPnl.h"
#include "panels/fx/FX_MainFilterPanel.h"
#include "plugin/QoParamAttacher.h"
#include "support/IgnoreXErrors.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/fx/FxPanelChecks.h"

#include <gtest/gtest.h>

namespace
{
// A panel made by the builder outside any editor, on its own "fxmain" tree.
struct BuiltPanel
{
    BuiltPanel()
    {
        ignoreXErrors();
        attacher.paramUndoManager = &undo;
    }

    juce::UndoManager undo;
    FxDataHandler data { undo };
    QoParamAttacher attacher;
    juce::ValueTree rack { "fxmain" };
    FX_ClipperPnl panel { 21, data };
};

bool menuHasItem (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID == id)
            return true;
    return false;
}

const char* const clipperKeysInInitOrder[] { "0",  "a0", "z0", "f0", "g0", "h0", "c0", "c1", "c2", "c3", "c4",
                                             "d0", "d1", "d2", "d3", "d4", "e0", "e1", "e2", "e3", "e4" };
} // namespace

// Binding to an empty rack tree appends the unit's tree and writes every default: table
// values as doubles widened from their single-precision constants, the toggles as 0 or 1.
TEST (FxPanelBuilder, bindsAnEmptyRackTreeWithEveryDefault)
{
    BuiltPanel p;
    p.panel.prepareParams (p.rack, p.attacher);
    ASSERT_EQ (p.rack.getNumChildren(), 1);
    const auto unit = p.rack.getChild (0);
    EXPECT_EQ (unit.getType().toString(), "F_E1_");
    EXPECT_EQ (unit, p.panel.getUnitTree());

    for (const auto* key : clipperKeysInInitOrder)
        EXPECT_TRUE (unit.hasProperty (juce::String ("F_E1_") + key)) << key;
    for (const auto& row : FX_ClipperPnl::description().controls)
    {
        const auto value = unit.getProperty (juce::String ("F_E1_") + row.key);
        EXPECT_TRUE (value.isDouble()) << row.key;
        EXPECT_EQ ((double) value, (double) row.defaultValue) << row.key;
    }
    EXPECT_EQ (unit.getProperty ("F_E1_a0"), juce::var (1));
    EXPECT_EQ (unit.getProperty ("F_E1_z0"), juce::var (0));

    // The values show through their text rules.
    EXPECT_EQ (p.panel.getValueSlider ("d0")->getTextFromValue (0.5), "0 dB");
    EXPECT_EQ (p.panel.getValueSlider ("f0")->getTextFromValue (0.0), "OFF");
    EXPECT_EQ (p.panel.getValueSlider ("g0")->getTextFromValue (1.0), "OFF");
    EXPECT_EQ (p.panel.getValueSlider ("c0")->getTextFromValue (1.0), "12 dB");
}

// initialize() writes the header keys, then the plain controls, then each knob with its
// slots, through the undo manager (a delete stays one undo step).
TEST (FxPanelBuilder, initialisesInTheTableOrder)
{
    BuiltPanel p;
    p.panel.prepareParams (p.rack, p.attacher);
    auto unit = p.panel.getUnitTree();
    unit.removeAllProperties (nullptr);
    p.undo.beginNewTransaction();
    p.panel.initialize();

    ASSERT_EQ (unit.getNumProperties(), (int) std::size (clipperKeysInInitOrder));
    for (int i = 0; i < unit.getNumProperties(); ++i)
        EXPECT_EQ (unit.getPropertyName (i).toString(), juce::String ("F_E1_") + clipperKeysInInitOrder[i]) << i;
    EXPECT_TRUE (p.undo.canUndo());
}

// Outside an editor the main-filter slot binds no host parameter and its preset holds its name only.
TEST (FxPanelBuilder, mainFilterSlotOutsideAnEditorOnlyNamesItsPreset)
{
    ignoreXErrors();
    juce::UndoManager undo;
    FxDataHandler data { undo };
    QoParamAttacher attacher;
    juce::ValueTree rack ("fxmain");
    FX_MainFilterPanel slot (0, data);
    slot.prepareParams (rack, attacher);
    EXPECT_TRUE (rack.getChildWithName ("A0_").isValid());

    const auto xml = slot.getXmlStateForSaveingPreset ("Alone");
    EXPECT_EQ (xml.getNumAttributes(), 1);
    EXPECT_EQ (xml.getStringAttribute ("presetname"), "Alone");
    EXPECT_FALSE (menuHasItem (slot.getMyPanelMenu (false), QoRackUnitPanelBase::deleteId));
    EXPECT_TRUE (menuHasItem (slot.getMyPanelMenu (false), QoRackUnitPanelBase::initializeId));
}

namespace
{
const UnitControl sixKnobs[] {
    UnitControl::knob ("c0", "Rate", "", 0.5f),  UnitControl::knob ("d0", "Depth", "", 0.5f), UnitControl::knob ("e0", "Mix", "", 0.5f),
    UnitControl::knob ("f0", "Delay", "", 0.5f), UnitControl::knob ("g0", "HP", "", 0.0f),    UnitControl::knob ("h0", "LP", "", 1.0f),
};
const FxPanelDescription gridPanel { 0.85f, sixKnobs };

struct GridPanel : FX_TablePanel
{
    GridPanel (FxDataHandler& data) : FX_TablePanel (7, data, gridPanel) {}
    using FX_TablePanel::layOutKnobGrid;
};
} // namespace

// The knob grid: a band on top, then two rows of three captioned knobs centred in the body.
TEST (FxPanelBuilder, laysOutTheKnobGrid)
{
    ignoreXErrors();
    juce::UndoManager undo;
    FxDataHandler data { undo };
    GridPanel panel (data);
    panel.layOutKnobGrid ({ 0, 0, 300, 200 });

    struct Case
    {
        const char* key;
        juce::Rectangle<int> caption, knob;
    };
    const Case cases[] {
        { "c0", { 4, 51, 89, 18 }, { 4, 71, 89, 53 } },
        { "e0", { 206, 51, 89, 18 }, { 206, 71, 89, 53 } },
        { "f0", { 4, 127, 89, 20 }, { 4, 147, 89, 53 } },
        { "h0", { 206, 127, 89, 20 }, { 206, 147, 89, 53 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (panel.getCaption (c.key)->getBounds(), c.caption) << c.key;
        EXPECT_EQ (panel.getControl (c.key)->getBounds(), c.knob) << c.key;
    }
}

// Each clip mode's curve: Hard and Cubic flatten beyond -1 and 1, Soft never does, Sine
// peaks at d = 2 and falls towards d = 3; the drawn curve spans its box top to bottom.
TEST (FxPanelBuilder, clipperDrawsEachModeAcrossItsDisplay)
{
    struct Case
    {
        int mode, j;
        float expected;
    };
    const Case cases[] {
        { 0, 0, -1.0f },        { 0, 512, 0.0f },         { 0, 1023, 1.0f },        { 1, 0, -0.9486833f }, { 1, 1023, 0.9485f },
        { 2, 0, -2.0f / 3.0f }, { 2, 341, -2.0f / 3.0f }, { 2, 1023, 2.0f / 3.0f }, { 3, 853, 1.0f },      { 3, 1023, 0.7105f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (FX_ClipperPnl::transfer (c.mode, c.j), c.expected, 2e-4f) << "mode " << c.mode << " j " << c.j;

    BuiltPanel p;
    p.panel.prepareParams (p.rack, p.attacher);
    p.panel.setSize (220, 188);
    const auto display = p.panel.getDisplayArea();
    const auto curve = p.panel.getCurvePath().getBounds();
    ASSERT_FALSE (curve.isEmpty());
    EXPECT_NEAR (curve.getY(), display.getY() + 0.11f * display.getHeight(), 2.0f);
    EXPECT_NEAR (curve.getBottom(), display.getY() + 0.89f * display.getHeight(), 2.0f);

    // A display too narrow to draw in keeps the last curve.
    p.panel.setSize (28, 188);
    EXPECT_EQ (p.panel.getCurvePath().getBounds(), curve);
}

// Number boxes take the colours of their panel's family: a black ring, a ff787878
// outline and a faint warm bar on the filter, delay, time, dynamics and equaliser panels;
// a grey ring, a ff686868 outline and the knobs' grey bar on the modulation, pitch and
// reverb panels and in the overdrive's box. The scope's zoom box keeps the warm ones.
TEST (FxPanelBuilder, numberBoxesTakeTheirFamilysColours)
{
    struct Case
    {
        FxId id;
        const char* key;
        juce::uint32 ring, outline, bar;
    };
    constexpr juce::uint32 black = 0xff000000, warmOutline = 0xff787878, warmBar = 0x1af1ebdf;
    constexpr juce::uint32 greyRing = 0xffa0a0a0, greyOutline = 0xff686868, greyBar = 0x1abfbfbf;
    const Case cases[] {
        { 7, "j0", greyRing, greyOutline, greyBar },  // chorus
        { 12, "j0", greyRing, greyOutline, greyBar }, // phaser
        { 22, "j0", greyRing, greyOutline, greyBar }, // overdrive
        { 27, "g0", black, warmOutline, warmBar },    // compressor
        { 31, "k0", greyRing, greyOutline, greyBar }, // reverb
        { 37, "d0", black, warmOutline, warmBar },    // scope
        { 40, "k0", black, warmOutline, warmBar },    // repeat
    };
    for (const auto& c : cases)
    {
        FxRackRig rig;
        auto* panel = FxPanelChecks::loadAlone (rig, c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        const auto& box = *panel->getValueSlider (c.key);
        EXPECT_EQ (box.findColour (juce::Slider::rotarySliderOutlineColourId).toString(), juce::Colour (c.ring).toString()) << c.id;
        EXPECT_EQ (box.findColour (juce::Slider::textBoxOutlineColourId).toString(), juce::Colour (c.outline).toString()) << c.id;
        EXPECT_EQ (box.findColour (juce::Slider::thumbColourId).toString(), juce::Colour (c.bar).toString()) << c.id;
        EXPECT_EQ (box.findColour (juce::Slider::textBoxTextColourId).toString(), "ffdddddd") << c.id;
    }
}

// The time effects' clock types keep the selector's own colours on their dark band; the
// delays and the tremolo-pan give theirs the effect panels' colours.
TEST (FxPanelBuilder, clockTypesKeepTheirOwnColoursOnTheTimeEffects)
{
    struct Case
    {
        FxId id;
        const char* key;
        juce::uint32 on, off, textOff, textOn;
    };
    constexpr juce::uint32 ownOn = 0xffd0d0d0, band = 0xff222222, ownTextOff = 0xffa0a0a0, ownTextOn = 0xff4e4e4e;
    const Case cases[] {
        { 1, "i0", 0xffd4d4d4, 0xff414141, 0xffadadad, 0xff121212 },  // simple delay
        { 14, "j0", 0xffd4d4d4, 0xff414141, 0xffadadad, 0xff121212 }, // tremolo-pan
        { 38, "g0", ownOn, band, ownTextOff, ownTextOn },             // tape stop
        { 39, "g0", ownOn, band, ownTextOff, ownTextOn },             // reverse
        { 40, "g0", ownOn, band, ownTextOff, ownTextOn },             // repeat
    };
    for (const auto& c : cases)
    {
        FxRackRig rig;
        auto* panel = FxPanelChecks::loadAlone (rig, c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        auto& clockType = *panel->getClockType (c.key);
        for (int i = 0; i < clockType.getNumButtons(); ++i)
        {
            const auto& b = clockType.getButton (i);
            EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId).toString(), juce::Colour (c.on).toString()) << c.id << " button " << i;
            EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId).toString(), juce::Colour (c.off).toString()) << c.id << " button " << i;
            EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId).toString(), juce::Colour (c.textOff).toString()) << c.id << " button " << i;
            EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId).toString(), juce::Colour (c.textOn).toString()) << c.id << " button " << i;
        }
    }
}
