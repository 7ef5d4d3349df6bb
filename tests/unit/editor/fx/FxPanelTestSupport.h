#pragma once

#include "panels/fx/FX_TablePanel.h"
#include "unit/editor/fx/FxRackRig.h"

#include <gtest/gtest.h>

// The panel of one kind in the rack after the main filter, once its power has been
// followed for the first time.
template <typename Panel>
Panel* openPanel (FxRackRig& rig, FxId id)
{
    rig.load ("FX:10 " + juce::String ((id + 1) * 10));
    EXPECT_TRUE (rig.awaitRack()) << id;
    return rig.panel<Panel> (id);
}

// One value and the text a control shows for it.
struct TextCase
{
    const char* key;
    double value;
    const char* text;
};

template <size_t n>
void expectTexts (const FX_TablePanel& panel, const TextCase (&cases)[n])
{
    for (const auto& c : cases)
        EXPECT_EQ (panel.getValueSlider (c.key)->getTextFromValue (c.value), juce::String (c.text)) << c.key << " at " << c.value;
}

// initialize() on an emptied unit tree writes exactly these keys, in this order; the
// keys are separated by spaces, and "c*" stands for a knob's value and slots, c0 to c4.
inline void expectInitialisedKeys (FX_UnitPanelBase& panel, const juce::String& keys)
{
    auto unit = panel.getUnitTree();
    unit.removeAllProperties (nullptr);
    panel.initialize();
    juce::StringArray written, expected;
    for (int i = 0; i < unit.getNumProperties(); ++i)
        written.add (unit.getPropertyName (i).toString());
    for (const auto& key : juce::StringArray::fromTokens (keys, false))
    {
        if (! key.endsWith ("*"))
            expected.add (panel.getHead() + key);
        else
            for (int field = 0; field <= 4; ++field)
                expected.add (panel.getHead() + key.dropLastCharacters (1) + juce::String (field));
    }
    EXPECT_EQ (written.joinIntoString (" "), expected.joinIntoString (" "));
}
