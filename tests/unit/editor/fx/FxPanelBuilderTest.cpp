#include "data/FxDataHandler.h"
#include "panels/fx/FX_ClipperPnl.h"
#include "panels/fx/FX_MainFilterPanel.h"
#include "plugin/QoParamAttacher.h"
#include "support/IgnoreXErrors.h"
#include "unit/editor/EditorRig.h"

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

const char* const clipperKeysInInitOrder[] { "0",  "a0", "z0", "f0", "g0", "h0", "c0", "c1", "c2", "c3", "c4", "d0",
                                              "d1", "d2", "d3", "d4", "e0", "e1", "e2", "e3", "e4" };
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
